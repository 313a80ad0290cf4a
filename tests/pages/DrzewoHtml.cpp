/*
 * Parses a page with gumbo and lists its elements: the constructor owns the parse output, the
 * destructor frees it, and Elementy walks the tree depth-first with an explicit stack.
 */
#include "DrzewoHtml.h"

#include <new>

DrzewoHtml::DrzewoHtml(std::string_view tekst)
    : FWynik(gumbo_parse_with_options(&kGumboDefaultOptions, tekst.data(), tekst.size()))
{
    // A null output from gumbo is reported as std::bad_alloc.
    if (!FWynik)
        throw std::bad_alloc();
}

DrzewoHtml::~DrzewoHtml() { gumbo_destroy_output(&kGumboDefaultOptions, FWynik); }

std::vector<const GumboElement *> DrzewoHtml::Elementy() const
{
    std::vector<const GumboElement *> elementy;
    std::vector<const GumboNode *> doOdwiedzenia{FWynik->document};
    while (!doOdwiedzenia.empty()) {
        const GumboNode *wezel = doOdwiedzenia.back();
        doOdwiedzenia.pop_back();
        const GumboVector *dzieci = nullptr;
        if (wezel->type == GUMBO_NODE_DOCUMENT) {
            dzieci = &wezel->v.document.children;
        } else if (wezel->type == GUMBO_NODE_ELEMENT || wezel->type == GUMBO_NODE_TEMPLATE) {
            elementy.push_back(&wezel->v.element);
            dzieci = &wezel->v.element.children;
        } else {
            // Other node types, such as text and comments, are neither listed nor descended into.
            continue;
        }
        // Children are pushed last to first, so the stack pops the first child next and the list
        // keeps tree order.
        for (unsigned i = dzieci->length; i-- > 0;)
            doOdwiedzenia.push_back(static_cast<const GumboNode *>(dzieci->data[i]));
    }
    return elementy;
}

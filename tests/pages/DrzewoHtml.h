#pragma once

#include <string_view>
#include <vector>

#include <gumbo.h>

// A page parsed by gumbo, the HTML5 parser. The tree points into the
// parsed text, which must live as long as the tree.
class DrzewoHtml
{
public:
    explicit DrzewoHtml(std::string_view tekst);
    ~DrzewoHtml();
    DrzewoHtml(const DrzewoHtml &) = delete;
    DrzewoHtml &operator=(const DrzewoHtml &) = delete;

    const GumboNode *Korzen() const { return FWynik->document; }

    // Every element of the tree, in tree order.
    std::vector<const GumboElement *> Elementy() const;

private:
    GumboOutput *FWynik;
};

// The lol-html peer of the rewrite benchmark (Cloudflare's streaming HTML
// rewriter, through npm's html-rewriter-wasm): encodes every fourth
// character of the address of each mailto href of the pages (.html) below
// a folder, as zaveron-cli --przepisz does, and writes each page back in
// place. Run by bench/rewrite/porownaj, which installs the package.
'use strict';
const fs = require('fs');
const path = require('path');
const { HTMLRewriter } = require('html-rewriter-wasm');

// As zaveron-cli writes it: no ";" after a reference at the very end.
function everyFourth(address) {
    let encoded = '';
    for (let i = 0; i < address.length; ++i) {
        if (i % 4 !== 0)
            encoded += address[i];
        else
            encoded += `&#${address.charCodeAt(i)}` + (i + 1 < address.length ? ';' : '');
    }
    return encoded;
}

async function rewrite(file) {
    const chunks = [];
    const rewriter = new HTMLRewriter((chunk) => chunks.push(Buffer.from(chunk)));
    // The selector spares the handler (a costly call out of wasm) other links.
    rewriter.on('a[href^="mailto:" i]', {
        element(link) {
            const href = link.getAttribute('href');
            const query = href.indexOf('?');
            const end = query < 0 ? href.length : query;
            link.setAttribute('href', href.slice(0, 7) + everyFourth(href.slice(7, end)) + href.slice(end));
        },
    });
    try {
        await rewriter.write(fs.readFileSync(file));
        await rewriter.end();
    } finally {
        rewriter.free();
    }
    fs.writeFileSync(file, Buffer.concat(chunks));
}

async function main() {
    const folder = process.argv[2];
    const pages = fs.readdirSync(folder, { recursive: true }).filter((name) => name.endsWith('.html')).sort();
    for (const page of pages)
        await rewrite(path.join(folder, page));
}

main().catch((error) => {
    console.error(error);
    process.exit(1);
});

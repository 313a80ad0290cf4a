// The harvesters of the npm registry over texts: get-emails and
// extract-email-address on the text as it is, and again after he's HTML
// decoding and URI decoding (each run of %XX escapes that decodes).
// Usage: node zbieracze.mjs NPM-FOLDER < {"name": "text", ...}
// Prints {"name": {"surowe": [...], "zdekodowane": [...]}, ...}, addresses in lower case.
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { join } from "node:path";
import { pathToFileURL } from "node:url";

const moduly = join(process.argv[2], "node_modules");
const wymagaj = createRequire(join(moduly, "x.js"));
const { extractEmail } = wymagaj("extract-email-address");
const he = wymagaj("he");
const getEmails = (await import(pathToFileURL(join(moduly, "get-emails", "index.js")))).default;

function Zbierz(tekst) {
    const adresy = new Set([...getEmails(tekst)].map((a) => a.toLowerCase()));
    for (const { email } of extractEmail(tekst)) adresy.add(email.toLowerCase());
    return [...adresy];
}

function Zdekoduj(tekst) {
    return he.decode(tekst).replace(/(?:%[0-9A-Fa-f]{2})+/g, (ciag) => {
        try {
            return decodeURIComponent(ciag);
        } catch {
            return ciag;
        }
    });
}

const teksty = JSON.parse(readFileSync(0, "utf8"));
const wynik = {};
for (const [nazwa, tekst] of Object.entries(teksty))
    wynik[nazwa] = { surowe: Zbierz(tekst), zdekodowane: Zbierz(Zdekoduj(tekst)) };
process.stdout.write(JSON.stringify(wynik));

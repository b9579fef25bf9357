// The page's words, shared by its scripts. The page is written in Japanese; the
// English comes from the program's translation catalogue, context by context, built
// into the page. The language is the page's lang attribute, which page.js sets.
'use strict';

const zavavWords = (() => {
    const texts = JSON.parse(document.getElementById('texts').textContent);

    const language = () => (document.documentElement.lang === 'en' ? 'en' : 'ja');

    function tr(context, source) {
        if (language() === 'en') {
            const table = texts[context] || {};
            if (Object.prototype.hasOwnProperty.call(table, source)) {
                return table[source];
            }
        }
        return source;
    }

    // A text with %1, %2, ... filled in one pass, as the program fills its texts: what
    // an argument holds ("$&", "%2") is never read as a pattern. An argument in both
    // languages ({ ja, en }: a refusal of the module) is filled in the page's.
    const shown = (arg) => (arg !== null && typeof arg === 'object' ? arg[language()] : String(arg));
    const fill = (text, args) => text.replace(/%([1-9])/g, (mark, n) => (n <= args.length ? shown(args[n - 1]) : mark));

    // A label's text without its mnemonic, by the program's rule (language/mnemonic.h):
    // every "(&X)" with the blanks before it, then '&' before a character, "&&" being
    // one '&'. The page paints its texts before the module that holds the rule has
    // loaded, so it keeps this copy; tests/mnemonic_cases.json checks both.
    const withoutMnemonic = (text) => text.replace(/ *\(&.\)/gsu, '').replace(/&(.|$)/gsu, '$1');

    return { language, tr, fill, withoutMnemonic };
})();

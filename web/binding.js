// The script's side of web/binding.h: texts to and from a module as UTF-8 bytes.
'use strict';

const bindingEncoder = new TextEncoder();
const bindingDecoder = new TextDecoder();

// Writes a text where the module's next call that reads one takes it.
function putText(module, text) {
    const bytes = bindingEncoder.encode(String(text));
    const at = module._zavav_text_in(bytes.length);
    module.HEAPU8.set(bytes, at);
}

// The text of `size` bytes that the module's last call gave.
function takeText(module, size) {
    const at = module._zavav_text_out();
    return bindingDecoder.decode(module.HEAPU8.subarray(at, at + size));
}

// A refusal the module's last call gave (GiveRefusal): its words in both languages,
// which the page's messages take as one argument and show in the language of the
// moment (zavavWords.fill).
function takeRefusal(module, size) {
    const [ja, en] = takeText(module, size).split('\0');
    return { ja, en };
}

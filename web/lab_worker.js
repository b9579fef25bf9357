// The lab off the page's thread. The page splits a batch into shares of consecutive
// seeds, one per worker. A worker counts its share slice by slice, with progress after
// every slice, and hands back the share as the lab's JSON; one worker then reads the
// shares back and merges them into the batch, as `zavav-cli stats merge` does. The
// page stops a batch by ending its workers.
'use strict';

importScripts('binding.js', 'zavav_lab.js');

const slice = 2500; // runs between progress reports: a few tens of milliseconds

// The wall clock shared by the page and its workers, in milliseconds.
const now = () => performance.timeOrigin + performance.now();

// The page hands over the lab's compiled code with the first message.
let ready = null;
function instantiate(code) {
    return new Promise((resolve, reject) => {
        createZavavLab({
            instantiateWasm(imports, receive) {
                WebAssembly.instantiate(code, imports).then((instance) => receive(instance, code), reject);
                return {};
            },
        }).then(resolve, reject);
    });
}

// The choices are places among their names, as the page's radio buttons stand.
function count(lab, share) {
    const started = now();
    lab._zavav_lab_begin(share.seedFrom, share.model, share.sets);
    for (let done = 0; done < share.runs; ) {
        const n = Math.min(slice, share.runs - done);
        lab._zavav_lab_step(n);
        done += n;
        postMessage({ done });
    }
    // The runs' counts go with the share, moved rather than copied.
    const at = lab._zavav_lab_counts();
    const counts = lab.HEAPU8.slice(at, at + 2 * share.runs).buffer;
    postMessage({ share: takeText(lab, lab._zavav_lab_share()), started, counts }, [counts]);
}

// The batch's JSON, its summary rows ([label, value]) in both of the page's
// languages, so that a switch of language needs no worker, the convergence of its
// mean from the shares' counts, put end to end in seed order, and how the charts draw
// it (the desktop charts' colours and ranges).
function merge(lab, shares, counts) {
    lab._zavav_lab_merge_begin();
    for (const share of shares) {
        putText(lab, share);
        const refused = lab._zavav_lab_merge_add();
        if (refused) {
            throw new Error(takeText(lab, refused));
        }
    }
    const json = takeText(lab, lab._zavav_lab_merged());
    let at = lab._zavav_lab_counts_in(counts.reduce((runs, c) => runs + c.byteLength / 2, 0));
    for (const c of counts) {
        lab.HEAPU8.set(new Uint8Array(c), at);
        at += c.byteLength;
    }
    const convergence = JSON.parse(takeText(lab, lab._zavav_lab_convergence()));
    const chart = JSON.parse(takeText(lab, lab._zavav_lab_chart()));
    const summary = {};
    for (const [language, english] of [['ja', 0], ['en', 1]]) {
        const rows = lab._zavav_lab_summary(english);
        summary[language] = Array.from({ length: rows }, (_, i) => [
            takeText(lab, lab._zavav_lab_summary_label(i)),
            takeText(lab, lab._zavav_lab_summary_value(i)),
        ]);
    }
    postMessage({ result: { json, summary, convergence, chart } });
}

onmessage = ({ data }) => {
    ready ??= instantiate(data.code);
    ready
        .then((lab) => (data.count ? count(lab, data.count) : merge(lab, data.merge, data.counts)))
        // Thrown outside the promise, so that the page hears of it as the worker's error.
        .catch((error) =>
            setTimeout(() => {
                throw error;
            }),
        );
};

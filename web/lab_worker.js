// The lab off the page's thread. The page splits a batch into shares of consecutive
// seeds, one per worker. A worker counts its share slice by slice, with progress after
// every slice, and hands back the share's exact totals; one worker then merges all
// shares into the batch's figures, in the shape of `zavav-cli stats --json`. The page
// stops a batch by ending its workers.
'use strict';

importScripts('zavav_lab.js');

const slice = 2500; // runs between progress reports: a few tens of milliseconds
const trialsPerRun = 1000;
// Numbers in a share's totals and in the batch's figures (web/lab_binding.cpp).
const totalsSize = 38 + trialsPerRun + 1;
const reportSize = 42 + trialsPerRun + 1;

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

const choiceArgs = ({ model, sets }) => [model === 'quantum' ? 1 : 0, sets === 'all' ? 1 : 0];

function count(lab, share) {
    const started = now();
    lab._zavav_lab_begin(share.seedFrom, ...choiceArgs(share));
    for (let done = 0; done < share.runs; ) {
        const n = Math.min(slice, share.runs - done);
        lab._zavav_lab_step(n);
        done += n;
        postMessage({ done });
    }
    const start = lab._zavav_lab_totals() / 8;
    const totals = lab.HEAPF64.slice(start, start + totalsSize);
    postMessage({ totals, started }, [totals.buffer]);
}

// The binding's figures, in its order.
function readReport(lab, batch) {
    const start = lab._zavav_lab_report() / 8;
    const f = lab.HEAPF64.subarray(start, start + reportSize);
    let at = 0;
    const take = (n) => Array.from(f.subarray(at, (at += n)));
    const orNull = (x) => (Number.isNaN(x) ? null : x);
    const [runs, mean, stddev, ciLow, ciHigh, below, minCount, minSeed, maxCount, maxSeed] = take(10);
    const commonTotals = take(8);
    const measureLTotals = take(3);
    const measureRTotals = take(3);
    const pairTrials = [take(3), take(3), take(3)];
    const pairUnlike = [take(3), take(3), take(3)];
    return {
        model: batch.model,
        sets: batch.sets,
        seedFrom: batch.seedFrom,
        runs,
        trialsPerRun,
        unlikeHistogram: take(trialsPerRun + 1),
        commonTotals: batch.model === 'quantum' ? null : commonTotals,
        measureLTotals,
        measureRTotals,
        pairTrials,
        pairUnlike,
        mean,
        stddev: orNull(stddev),
        ci95: Number.isNaN(ciLow) ? null : [ciLow, ciHigh],
        min: { unlikeCount: minCount, seed: minSeed },
        max: { unlikeCount: maxCount, seed: maxSeed },
        belowFiveNinths: below,
    };
}

function merge(lab, batch) {
    const at = lab._zavav_lab_merge_begin(...choiceArgs(batch)) / 8;
    for (const totals of batch.shares) {
        lab.HEAPF64.set(totals, at);
        if (lab._zavav_lab_merge_add() !== 0) {
            throw new Error('the shares of a batch overlap');
        }
    }
    postMessage({ result: readReport(lab, batch) });
}

onmessage = ({ data }) => {
    ready ??= instantiate(data.code);
    ready
        .then((lab) => (data.count ? count(lab, data.count) : merge(lab, data.merge)))
        // Thrown outside the promise, so that the page hears of it as the worker's error.
        .catch((error) =>
            setTimeout(() => {
                throw error;
            }),
        );
};

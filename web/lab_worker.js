// The lab off the page's thread: a batch of consecutive seeds counted slice by
// slice, with progress after every slice and the figures at the end, in the shape
// of `zavav-cli stats --json`. The page stops a batch by ending the worker.
'use strict';

importScripts('zavav_lab.js');

const ready = createZavavLab();
const slice = 2500; // runs between progress reports: a few tens of milliseconds
const trialsPerRun = 1000;

// The binding's report, in its order (web/lab_binding.cpp).
function readReport(lab, request) {
    const start = lab._zavav_lab_report() / 8;
    const f = lab.HEAPF64.subarray(start, start + 42 + trialsPerRun + 1);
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
        model: request.model,
        sets: request.sets,
        seedFrom: request.seedFrom,
        runs,
        trialsPerRun,
        unlikeHistogram: take(trialsPerRun + 1),
        commonTotals: request.model === 'quantum' ? null : commonTotals,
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

onmessage = async ({ data: request }) => {
    const lab = await ready;
    lab._zavav_lab_begin(request.seedFrom, request.model === 'quantum' ? 1 : 0, request.sets === 'all' ? 1 : 0);
    const started = performance.now();
    for (let done = 0; done < request.runs; ) {
        const n = Math.min(slice, request.runs - done);
        lab._zavav_lab_step(n);
        done += n;
        postMessage({ done });
    }
    postMessage({ result: readReport(lab, request), milliseconds: performance.now() - started });
};

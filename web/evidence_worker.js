// Luck's histogram off the page's thread: the page hands over the place of the trials
// per run among the luck chart's choices, the seed and the local model, and hears after each part of
// the runs how many are done and the histogram so far (LuckHistogramJson). The page
// stops it by ending the worker.
'use strict';

importScripts('binding.js', 'zavav_explore.js');

const ready = createZavavExplore();

onmessage = ({ data }) => {
    ready
        .then((engine) => {
            putText(engine, data.seed);
            const refused = engine._zavav_evidence_read_seed();
            if (refused) {
                throw new Error(takeRefusal(engine, refused).en);
            }
            const total = engine._zavav_evidence_luck_start(data.choice, data.memory ? 1 : 0);
            let done = 0;
            while (done < total) {
                done = engine._zavav_evidence_luck_step();
                postMessage({ done, total, json: takeText(engine, engine._zavav_evidence_luck_histogram()) });
            }
        })
        // Thrown outside the promise, so that the page hears of it as the worker's error.
        .catch((error) =>
            setTimeout(() => {
                throw error;
            }),
        );
};

// The explorer's simulation off the page's thread: the page hands over the state as
// its address's fragment, the trials, the seed and an id of its choosing, and gets back
// the JSON of `zavav-cli explore simulate` with that id. The page stops a simulation by
// ending the worker.
'use strict';

importScripts('binding.js', 'zavav_explore.js');

const ready = createZavavExplore();

onmessage = ({ data }) => {
    ready
        .then((engine) => {
            const started = performance.now();
            putText(engine, data.link);
            engine._zavav_explore_address();
            for (const [text, read] of [
                [data.trials, engine._zavav_explore_read_trials],
                [data.seed, engine._zavav_explore_read_seed],
            ]) {
                putText(engine, text);
                const refused = read();
                if (refused) {
                    throw new Error(takeRefusal(engine, refused).en);
                }
            }
            const json = takeText(engine, engine._zavav_explore_simulate());
            postMessage({ id: data.id, json, milliseconds: performance.now() - started });
        })
        // Thrown outside the promise, so that the page hears of it as the worker's error.
        .catch((error) =>
            setTimeout(() => {
                throw error;
            }),
        );
};

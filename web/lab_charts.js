// The lab's two charts, drawn by uPlot as the statistics window draws them: the
// histogram of the per-run unlike rate and the convergence of the mean, each with
// titled axes, a legend and the reference lines 1/2, 5/9 and 2/3 labelled, every kept
// batch (the last of each model) overlaid in its model's colour. The colours, the
// reference rates and the ranges are the desktop charts' own: the lab's module hands
// them over with each batch (its `chart`).
'use strict';

const zavavLabCharts = (() => {
    const QT_TRANSLATE_NOOP = (context, source) => source;
    const C = 'zavav::Charts';
    const { tr, fill } = zavavWords; // the page's words (web/words.js)

    // What each reference line is, in the order the module gives the lines.
    const meanings = [
        QT_TRANSLATE_NOOP('zavav::Charts', '量子力学の予言'),
        QT_TRANSLATE_NOOP('zavav::Charts', '指示セットで最も低い割合'),
        QT_TRANSLATE_NOOP('zavav::Charts', '８つのセットすべてを使う場合'),
    ];
    const trials = 1000;
    const font = '12px sans-serif';

    // Whole numbers grouped by threes, as the program writes them in both languages.
    const grouped = (n) => Math.round(n).toLocaleString('en-US');
    const rate = (value) => value.toFixed(4);

    function modelLabel(batch) {
        if (batch.model === 'quantum') {
            return tr(C, QT_TRANSLATE_NOOP('zavav::Charts', '隠れた変数なし'));
        }
        return batch.sets === 'excluded'
            ? tr(C, QT_TRANSLATE_NOOP('zavav::Charts', '隠れた変数あり（１と５を使用しない）'))
            : tr(C, QT_TRANSLATE_NOOP('zavav::Charts', '隠れた変数あり（１と５を使用する）'));
    }

    function resultLabel(batch) {
        return fill(tr(C, QT_TRANSLATE_NOOP('zavav::Charts', '%1・%2 回')), [modelLabel(batch), grouped(batch.runs)]);
    }

    // What the lines are, as the window's charts say under their titles.
    function key(scheme) {
        return scheme.references
            .map((r, i) => fill(tr(C, QT_TRANSLATE_NOOP('zavav::Charts', '%1：%2')), [r.label, tr(C, meanings[i])]))
            .join(tr(C, QT_TRANSLATE_NOOP('zavav::Charts', '　')));
    }

    // The dashed reference lines across the plot, along the rate scale `scale`.
    function referenceLines(scheme, scale) {
        return (u) => {
            const g = u.ctx;
            const { left, top, width, height } = u.bbox;
            g.save();
            g.strokeStyle = scheme.line;
            g.lineWidth = 1.2 * devicePixelRatio;
            g.setLineDash([5 * devicePixelRatio, 3 * devicePixelRatio]);
            g.beginPath();
            for (const r of scheme.references) {
                const at = Math.round(u.valToPos(r.rate, scale, true)) + 0.5;
                if (scale === 'x') {
                    g.moveTo(at, top);
                    g.lineTo(at, top + height);
                } else {
                    g.moveTo(left, at);
                    g.lineTo(left + width, at);
                }
            }
            g.stroke();
            g.restore();
        };
    }

    // An axis that only names the reference lines where they stand.
    const referenceAxis = (scheme, scale, side) => ({
        scale,
        side,
        font,
        stroke: scheme.label,
        splits: () => scheme.references.map((r) => r.rate),
        values: () => scheme.references.map((r) => r.label),
        grid: { show: false },
        ticks: { show: false },
        size: 32,
    });

    const decade = (v) => v != null && Math.abs(Math.log10(v) - Math.round(Math.log10(v))) < 1e-9;

    // The union of the kept batches' ranges (`which` of their charts' schemes).
    const unionOf = (inputs, which) =>
        inputs.reduce((range, { chart }) => ({ low: Math.min(range.low, chart[which].low), high: Math.max(range.high, chart[which].high) }), { low: Infinity, high: -Infinity });

    // Labels along a rate axis from `low` to `high`, at the scheme's steps.
    const rateSplits = (ticks, low, high) => splitsEvery(high - low > ticks.wideOver ? ticks.wide : ticks.narrow);
    const splitsEvery = (step) => (u, axis, min, max) => {
        const splits = [];
        for (let k = Math.ceil(min / step - 1e-9); k * step <= max + 1e-9; ++k) {
            splits.push(k * step);
        }
        return splits;
    };

    const axis = (label, values, extra = {}) => ({
        label,
        font,
        labelFont: font,
        stroke: '#000',
        grid: { stroke: '#e4e4e4', width: 1 },
        ticks: { stroke: '#888', width: 1, size: 4 },
        values,
        ...extra,
    });

    // The histogram: per unlike count a bar as wide as one count, in percent of that
    // batch's runs, so that batches of different sizes compare.
    function histogramOptions(inputs, extremes, width, height) {
        const scheme = inputs[0].chart;
        const first = Math.min(...inputs.map(({ chart }) => chart.bars.first));
        const last = Math.max(...inputs.map(({ chart }) => chart.bars.last));
        const xs = [];
        for (let k = first; k <= last + 1; ++k) {
            xs.push((k - 0.5) / trials); // the bar of count k starts here
        }
        let top = 0;
        const columns = inputs.map(({ batch }) => {
            const ys = xs.map((_, i) => {
                const k = first + i;
                const share = k <= last ? (100 * batch.unlikeHistogram[k]) / batch.runs : 0;
                top = Math.max(top, share);
                return share;
            });
            return ys;
        });
        const { low, high } = unionOf(inputs, 'histogram');
        const { lowest, highest } = extremes; // the summary's own words
        // A run's extreme as a rate with its count of unlike trials.
        const extreme = (count) => `${(count / trials).toFixed(3)} (${count}/${grouped(trials)})`;
        return {
            options: {
                width,
                height,
                title: tr(C, QT_TRANSLATE_NOOP('zavav::Charts', '実行ごとの異スピンの割合')),
                cursor: { show: false },
                legend: { live: true },
                scales: {
                    x: { time: false, range: [low, high] },
                    y: { range: [0, top > 0 ? Math.min(top * 1.1, 100) : 100] },
                },
                axes: [
                    axis(tr(C, QT_TRANSLATE_NOOP('zavav::Charts', '異スピンの割合（1000 試行あたり）')), (u, splits) => splits.map((v) => v.toFixed(2)), {
                        splits: rateSplits(scheme.ticks, low, high),
                    }),
                    axis(tr(C, QT_TRANSLATE_NOOP('zavav::Charts', '実行 (%)')), (u, splits) => splits.map((v) => v.toFixed(1)), { size: 48 }),
                    referenceAxis(scheme, 'x', 0),
                ],
                series: [
                    {},
                    ...inputs.map(({ batch, chart }) => ({
                        label: resultLabel(batch),
                        stroke: chart.colour,
                        fill: chart.fill,
                        width: 1.5,
                        paths: uPlot.paths.stepped({ align: 1 }),
                        points: { show: false },
                        values: () => ({ [lowest]: extreme(batch.min.unlikeCount), [highest]: extreme(batch.max.unlikeCount) }),
                    })),
                ],
                hooks: { draw: [referenceLines(scheme, 'x')] },
            },
            data: [xs, ...columns],
        };
    }

    // The convergence: the mean rate of the first n runs on a log axis, with its 95 %
    // band, for each batch.
    function convergenceOptions(inputs, _extremes, width, height) {
        const tables = inputs.map(({ convergence }) => [
            convergence.map((p) => p[0]),
            convergence.map((p) => p[3]),
            convergence.map((p) => p[2]),
            convergence.map((p) => p[1]),
        ]);
        const data = tables.length === 1 ? tables[0] : uPlot.join(tables);
        const scheme = inputs[0].chart;
        const { low, high } = unionOf(inputs, 'convergence');
        const runs = Math.max(10, ...inputs.map(({ convergence }) => convergence[convergence.length - 1][0]));
        const series = [{}];
        const bands = [];
        for (const { batch, chart } of inputs) {
            const edge = { stroke: chart.band, width: 1, points: { show: false }, spanGaps: true, class: 'lab-band-edge' };
            series.push({ ...edge, label: tr(C, QT_TRANSLATE_NOOP('zavav::Charts', '95 % 区間')) }, { ...edge, label: '' });
            series.push({
                label: resultLabel(batch),
                stroke: chart.colour,
                width: 1.5,
                points: { show: false },
                spanGaps: true,
            });
            bands.push({ series: [series.length - 3, series.length - 2], fill: chart.band });
        }
        return {
            options: {
                width,
                height,
                title: tr(C, QT_TRANSLATE_NOOP('zavav::Charts', '最初の n 回の実行の平均と 95 % 区間')),
                cursor: { show: false },
                legend: { live: false },
                scales: {
                    x: { time: false, distr: 3, log: 10, range: [1, runs] },
                    y: { range: [low, high] },
                },
                axes: [
                    axis(tr(C, QT_TRANSLATE_NOOP('zavav::Charts', '実行回数 n')), (u, splits) => splits.map((v) => (v == null ? '' : grouped(v))), {
                        // Grid lines at the powers of ten only; the ticks between stay.
                        grid: { stroke: '#e4e4e4', width: 1, filter: (u, splits) => splits.map((v) => (decade(v) ? v : null)) },
                    }),
                    axis(tr(C, QT_TRANSLATE_NOOP('zavav::Charts', '平均の割合')), (u, splits) => splits.map((v) => v.toFixed(2)), {
                        splits: rateSplits(scheme.ticks, low, high),
                        size: 48,
                    }),
                    referenceAxis(scheme, 'y', 1),
                ],
                series,
                bands,
                hooks: { draw: [referenceLines(scheme, 'y')] },
            },
            data,
        };
    }

    // What each chart shows, in the window's sentences, for those who cannot see it.
    function describe(kind, inputs) {
        if (inputs.length === 0) {
            return tr(C, QT_TRANSLATE_NOOP('zavav::Charts', 'まだ結果がありません。'));
        }
        return inputs
            .map(({ batch, convergence }) => {
                const [, mean, lo, hi] = convergence[convergence.length - 1];
                const model = modelLabel(batch);
                if (kind === 'histogram') {
                    const text = tr(C, QT_TRANSLATE_NOOP('zavav::Charts', '実行ごとの異スピンの割合のヒストグラム、%1 回の実行（%2）：平均 %3、95 % 区間 %4 ～ %5、最低 %6、最高 %7。'));
                    return fill(text, [grouped(batch.runs), model, rate(mean), rate(lo), rate(hi), rate(batch.min.unlikeCount / trials), rate(batch.max.unlikeCount / trials)]);
                }
                const text = tr(C, QT_TRANSLATE_NOOP('zavav::Charts', '最初の n 回の実行の平均（%1）：%2 回で %3、95 % 区間 %4 ～ %5。'));
                return fill(text, [model, grouped(batch.runs), rate(mean), rate(lo), rate(hi)]);
            })
            .join(' ');
    }

    // Draws (or draws again) both charts into their boxes, each box's chart as wide as
    // the box. `inputs`: [{batch (the lab's JSON, read), convergence}], in model order;
    // `extremes`: the summary's words for the lowest and the highest run.
    function show(boxes, inputs, extremes) {
        for (const [kind, box] of Object.entries(boxes)) {
            box.chart?.destroy();
            box.chart = null;
            box.replaceChildren();
            box.setAttribute('role', 'img');
            // Named as the window names it, then what it shows.
            const name = kind === 'histogram' ? QT_TRANSLATE_NOOP('StatsWindow', 'ヒストグラム') : QT_TRANSLATE_NOOP('StatsWindow', '収束のグラフ');
            box.setAttribute('aria-label', `${tr('StatsWindow', name)}: ${describe(kind, inputs)}`);
            box.dataset.inputs = String(inputs.length);
            if (inputs.length === 0) {
                continue;
            }
            const make = kind === 'histogram' ? histogramOptions : convergenceOptions;
            const { options, data } = make(inputs, extremes, box.clientWidth, 300);
            const note = document.createElement('p');
            note.className = 'lab-chart-key';
            note.textContent = key(inputs[0].chart);
            box.chart = new uPlot(options, data, box);
            // The key of the lines under the chart's title, as the window puts it.
            box.chart.root.querySelector('.u-title').after(note);
            box.chart.setSize({ width: box.clientWidth, height: 300 });
        }
    }

    // Keeps each chart as wide as its box.
    function follow(boxes) {
        const observer = new ResizeObserver(() => {
            for (const box of Object.values(boxes)) {
                if (box.chart && box.chart.width !== box.clientWidth) {
                    box.chart.setSize({ width: box.clientWidth, height: 300 });
                }
            }
        });
        for (const box of Object.values(boxes)) {
            observer.observe(box);
        }
    }

    return { show, follow, label: resultLabel, grouped };
})();

// The lab's two charts, drawn by uPlot as the statistics window draws them: the
// histogram of the per-run unlike rate and the convergence of the mean, each with
// titled axes, a legend and the reference lines 1/2, 5/9 and 2/3 labelled, every kept
// batch (the last of each model) overlaid in its model's colour.
'use strict';

const zavavLabCharts = (() => {
    const QT_TRANSLATE_NOOP = (context, source) => source;
    const C = 'zavav::Charts';
    const { tr, fill } = zavavWords; // the page's words (web/words.js)

    const references = [
        { rate: 1 / 2, label: '1/2', meaning: QT_TRANSLATE_NOOP('zavav::Charts', '量子力学の予言') },
        { rate: 5 / 9, label: '5/9', meaning: QT_TRANSLATE_NOOP('zavav::Charts', '指示セットで最も低い割合') },
        { rate: 2 / 3, label: '2/3', meaning: QT_TRANSLATE_NOOP('zavav::Charts', '８つのセットすべてを使う場合') },
    ];
    const trials = 1000;
    // The rates every chart shows at least, so that the three lines are always there.
    const shownLow = 0.45;
    const shownHigh = 0.7;
    const font = '12px sans-serif';
    const lineColour = '#505050';

    // The statistics window's colours: no hidden variables red, hidden variables
    // without the uniform sets blue, with them green.
    function colourOf(batch) {
        if (batch.model === 'quantum') {
            return [0xd6, 0x27, 0x28];
        }
        return batch.sets === 'excluded' ? [0x1f, 0x77, 0xb4] : [0x2c, 0xa0, 0x2c];
    }
    const rgba = ([r, g, b], alpha) => `rgba(${r}, ${g}, ${b}, ${alpha})`;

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
    function key() {
        return references
            .map((r) => fill(tr(C, QT_TRANSLATE_NOOP('zavav::Charts', '%1：%2')), [r.label, tr(C, r.meaning)]))
            .join(tr(C, QT_TRANSLATE_NOOP('zavav::Charts', '　')));
    }

    // The dashed reference lines across the plot, along the rate scale `scale`.
    function referenceLines(scale) {
        return (u) => {
            const g = u.ctx;
            const { left, top, width, height } = u.bbox;
            g.save();
            g.strokeStyle = lineColour;
            g.lineWidth = 1.2 * devicePixelRatio;
            g.setLineDash([5 * devicePixelRatio, 3 * devicePixelRatio]);
            g.beginPath();
            for (const r of references) {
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
    const referenceAxis = (scale, side) => ({
        scale,
        side,
        font,
        stroke: '#404040',
        splits: () => references.map((r) => r.rate),
        values: () => references.map((r) => r.label),
        grid: { show: false },
        ticks: { show: false },
        size: 32,
    });

    const decade = (v) => v != null && Math.abs(Math.log10(v) - Math.round(Math.log10(v))) < 1e-9;

    const rateSplits = (step) => (u, axis, min, max) => {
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
        let first = trials;
        let last = 0;
        for (const { batch } of inputs) {
            first = Math.min(first, batch.min.unlikeCount);
            last = Math.max(last, batch.max.unlikeCount);
        }
        first = Math.max(0, first - 1);
        last = Math.min(trials, last + 1);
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
        const low = Math.floor(Math.min(shownLow, xs[0]) * 50) / 50;
        const high = Math.ceil(Math.max(shownHigh, xs[xs.length - 1]) * 50) / 50;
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
                    y: { range: [0, top > 0 ? top * 1.1 : 1] },
                },
                axes: [
                    axis(tr(C, QT_TRANSLATE_NOOP('zavav::Charts', '異スピンの割合（1000 試行あたり）')), (u, splits) => splits.map((v) => v.toFixed(2)), {
                        splits: rateSplits(high - low > 0.3 ? 0.1 : 0.05),
                    }),
                    axis(tr(C, QT_TRANSLATE_NOOP('zavav::Charts', '実行の割合 (%)')), (u, splits) => splits.map((v) => v.toFixed(1)), { size: 48 }),
                    referenceAxis('x', 0),
                ],
                series: [
                    {},
                    ...inputs.map(({ batch }) => ({
                        label: resultLabel(batch),
                        stroke: rgba(colourOf(batch), 1),
                        fill: rgba(colourOf(batch), 80 / 255),
                        width: 1.5,
                        paths: uPlot.paths.stepped({ align: 1 }),
                        points: { show: false },
                        values: () => ({ [lowest]: extreme(batch.min.unlikeCount), [highest]: extreme(batch.max.unlikeCount) }),
                    })),
                ],
                hooks: { draw: [referenceLines('x')] },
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
        let low = shownLow;
        let high = shownHigh;
        let runs = 10;
        for (const { convergence } of inputs) {
            for (const [n, , lo, hi] of convergence) {
                low = Math.min(low, lo);
                high = Math.max(high, hi);
                runs = Math.max(runs, n);
            }
        }
        low = Math.max(0, Math.floor(low * 20) / 20);
        high = Math.min(1, Math.ceil(high * 20) / 20);
        const series = [{}];
        const bands = [];
        for (const { batch } of inputs) {
            const colour = colourOf(batch);
            const edge = { stroke: rgba(colour, 60 / 255), width: 1, points: { show: false }, spanGaps: true, class: 'lab-band-edge' };
            series.push({ ...edge, label: tr(C, QT_TRANSLATE_NOOP('zavav::Charts', '95 % 区間')) }, { ...edge, label: '' });
            series.push({
                label: resultLabel(batch),
                stroke: rgba(colour, 1),
                width: 1.5,
                points: { show: false },
                spanGaps: true,
            });
            bands.push({ series: [series.length - 3, series.length - 2], fill: rgba(colour, 60 / 255) });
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
                        splits: rateSplits(high - low > 0.3 ? 0.1 : 0.05),
                        size: 48,
                    }),
                    referenceAxis('y', 1),
                ],
                series,
                bands,
                hooks: { draw: [referenceLines('y')] },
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
            note.textContent = key();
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

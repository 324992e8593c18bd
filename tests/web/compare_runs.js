#!/usr/bin/env node
// Compares a browser (node) session result with the native one: the same runs, each run with the
// same fields, every run completed. The numbers themselves may differ: floating point is not the
// same on the two platforms.   node compare_runs.js WEB.json NATIVE.json
'use strict';
const fs = require('fs');
const [web, native] = process.argv.slice(2).map((f) => JSON.parse(fs.readFileSync(f, 'utf8')));
const problems = [];
if (!/-wasm32$/.test(web.build || '')) problems.push('the browser result does not name its platform: ' + web.build);
if (!/-native$/.test(native.build || '')) problems.push('the native result does not name its platform: ' + native.build);
if (!Array.isArray(web.runs) || web.runs.length !== native.runs.length)
  problems.push(`runs: ${web.runs && web.runs.length} in the browser, ${native.runs.length} native`);
(web.runs || []).forEach((run, i) => {
  const want = Object.keys(native.runs[i] || {}).sort().join(','), got = Object.keys(run).sort().join(',');
  if (want !== got) problems.push(`run ${i + 1} has fields ${got}, native ${want}`);
  if (!(run.totalTime > 0) || typeof run.totalScore !== 'number') problems.push(`run ${i + 1} did not complete`);
  if (native.runs[i] && run.map !== native.runs[i].map) problems.push(`run ${i + 1} is on ${run.map}, native ${native.runs[i].map}`);
  if (native.runs[i] && run.vehicle !== native.runs[i].vehicle) problems.push(`run ${i + 1} rides ${run.vehicle}, native ${native.runs[i].vehicle}`);
});
if (problems.length) {
  problems.forEach((p) => console.error('compare runs: ' + p));
  process.exit(1);
}
console.log(`compare runs: ${web.runs.length} runs, same fields as native, all completed ` +
  `(scores ${web.runs.map((r) => r.totalScore).join('/')} in the browser, ${native.runs.map((r) => r.totalScore).join('/')} native)`);

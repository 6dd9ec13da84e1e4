// Packs the page into the folder the server serves: node web/pack.mjs RAW OUT PAGES
// RAW holds the two builds of the game (simd/ and plain/: index.html, .js, .wasm, .data)
// and the icons (icons/); PAGES the game's own web pages. The builds' files get names from
// their contents (zorvane.<hash>.js), so that they can be kept for ever; the page learns
// them, and the service worker gets the list of what to cache under this build's version.
import { createHash } from 'node:crypto';
import { mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const [raw, out, pages] = process.argv.slice(2);
if (!raw || !out || !pages) {
  console.error('usage: node web/pack.mjs RAW OUT PAGES');
  process.exit(2);
}
const hash = (bytes) => createHash('sha256').update(bytes).digest('hex').slice(0, 12);
export const kHashed = /^zorvane\.[0-9a-f]{12}\.(js|wasm|data)$/;

mkdirSync(out, { recursive: true });
// The files of an older build go: a new build replaces the page whole.
for (const f of readdirSync(out)) if (kHashed.test(f) || /^index\.(js|wasm|data)$/.test(f)) rmSync(join(out, f));

const builds = {};
for (const build of ['simd', 'plain']) {
  builds[build] = {};
  for (const ext of ['js', 'wasm', 'data']) {
    const bytes = readFileSync(join(raw, build, `index.${ext}`));
    const name = `zorvane.${hash(bytes)}.${ext}`;
    writeFileSync(join(out, name), bytes);
    builds[build][`index.${ext}`] = name;
  }
}

// The page: the shell as the build wrote it, told the names of its builds' files instead
// of loading index.js.
const tag = '<script async type="text/javascript" src="index.js"></script>';
const shell = readFileSync(join(raw, 'simd', 'index.html'), 'utf8');
if (!shell.includes(tag)) throw new Error(`the page has no ${tag}`);
const html = shell.replace(tag, `<script>var zvBuilds = ${JSON.stringify(builds)};</script>`);
writeFileSync(join(out, 'index.html'), html);

const icons = readdirSync(join(raw, 'icons')).sort();
for (const f of icons) writeFileSync(join(out, f), readFileSync(join(raw, 'icons', f)));
writeFileSync(join(out, 'manifest.webmanifest'), readFileSync(join(here, 'manifest.webmanifest')));
const pageFiles = readdirSync(pages).sort();
mkdirSync(join(out, 'Resource', 'web'), { recursive: true });
for (const f of pageFiles) writeFileSync(join(out, 'Resource', 'web', f), readFileSync(join(pages, f)));

// What every visit needs, and what each build adds (a file both have is shared).
const files = (b) => Object.values(builds[b]);
const both = files('simd').filter((f) => files('plain').includes(f));
const list = {
  shared: ['./', 'manifest.webmanifest', ...icons, ...pageFiles.map((f) => `Resource/web/${f}`), ...both],
  simd: files('simd').filter((f) => !both.includes(f)),
  plain: files('plain').filter((f) => !both.includes(f)),
};
const contents = [...icons.map((f) => join(out, f)), ...pageFiles.map((f) => join(pages, f))]
  .map((f) => hash(readFileSync(f)));
list.version = hash(JSON.stringify(list) + html + contents.join());
const sw = readFileSync(join(here, 'sw.js'), 'utf8');
writeFileSync(join(out, 'sw.js'), `self.zvBuild = ${JSON.stringify(list)};\n${sw}`);
console.log(`packed build ${list.version}: ${[...both, ...list.simd, ...list.plain].join(', ')}`);

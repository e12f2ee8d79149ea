// Turns the built page (build/web/site: the code, the asset packages, packages.json) into the
// site a host serves (build/web/public):
//   - every file that never changes under its name gets its content's hash in the name
//     (index.3f9a0c12de.wasm), so a host may let browsers keep it for good;
//   - index.html, sw.js and the icons' home keep their names: index.html learns the hashed
//     names, their sizes and which packages each story needs;
//   - the app manifest and the icons (rasterised from art/web/icon.svg);
//   - the service worker (web/sw.js) with the list of files it keeps for playing offline;
//   - a brotli (.br) and a gzip (.gz) copy beside every file, for hosts that send them as is.
//
//   node web/site.mjs BUILT_DIR PUBLIC_DIR
import { execFileSync } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';

const here = path.dirname(fileURLToPath(import.meta.url));
const [built, out] = process.argv.slice(2).map((folder) => folder && path.resolve(folder));
if (!built || !out) {
  console.error('usage: node web/site.mjs BUILT_DIR PUBLIC_DIR');
  process.exit(2);
}

// The game's colours: the menu's night sky and its texts.
const NIGHT = '#332b3e';

const hashOf = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex').slice(0, 10);
const hashedName = (name, bytes) => {
  const dot = name.indexOf('.');
  return `${name.slice(0, dot)}.${hashOf(bytes)}${name.slice(dot)}`;
};

fs.rmSync(out, { recursive: true, force: true });
fs.mkdirSync(out, { recursive: true });

const files = {};  // name the page asks for -> name on the host
const sizes = {};
function put(name, bytes) {
  const hashed = hashedName(name, bytes);
  fs.writeFileSync(path.join(out, hashed), bytes);
  files[name] = hashed;
  sizes[name] = bytes.length;
}

const table = JSON.parse(fs.readFileSync(path.join(built, 'packages.json'), 'utf8'));
for (const name of ['index.js', 'index.wasm']) {
  put(name, fs.readFileSync(path.join(built, name)));
}
for (const pkg of table.packages) {
  put(`${pkg}.data`, fs.readFileSync(path.join(built, `${pkg}.data`)));
  put(`${pkg}.data.js`, fs.readFileSync(path.join(built, `${pkg}.data.js`)));
}

// Icons at the sizes launchers ask for; drawn full bleed with the fire in the safe middle, so
// one picture serves as both the plain and the maskable icon.
const icons = [];
for (const size of [192, 512]) {
  const png = execFileSync('rsvg-convert', ['-w', String(size), '-h', String(size),
    path.join(here, '../art/web/icon.svg')]);
  const name = `icon-${size}.png`;
  put(name, png);
  icons.push({ src: files[name], sizes: `${size}x${size}`, type: 'image/png', purpose: 'any maskable' });
}

const manifest = {
  name: 'Veyrun',
  short_name: 'Veyrun',
  description: 'A small group of early humans, from camp to camp.',
  start_url: './',
  scope: './',
  id: './',
  display: 'fullscreen',
  display_override: ['fullscreen', 'standalone'],
  orientation: 'portrait',
  background_color: NIGHT,
  theme_color: NIGHT,
  icons,
};
put('manifest.webmanifest', Buffer.from(JSON.stringify(manifest, null, 2)));

// What index.html needs to know of the site; the story list comes from packages.json.
const site = { files, sizes, stories: table.stories };
const template = fs.readFileSync(path.join(built, 'index.html'), 'utf8');
const marker = /\/\*SITE\*\/[\s\S]*?\/\*END\*\//;
if (!marker.test(template)) {
  throw new Error('index.html holds no /*SITE*/ ... /*END*/ place for the site table');
}
const page = template.replace(marker, () => JSON.stringify(site))
  .replace(/__MANIFEST__/g, files['manifest.webmanifest'])
  .replace(/__ICON192__/g, files['icon-192.png'])
  .replace(/__ICON512__/g, files['icon-512.png']);
fs.writeFileSync(path.join(out, 'index.html'), page);

// The service worker: kept first, the page and what it needs before the first frame; the
// story packages are kept when they are first fetched. Its version is the site's: a new build
// is a new worker, which drops the old files.
const startFiles = ['index.js', 'index.wasm', 'first.data', 'first.data.js', 'menumusic.data',
  'menumusic.data.js', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png'].map((name) => files[name]);
const version = hashOf(Buffer.from(JSON.stringify(files)));
const worker = fs.readFileSync(path.join(here, 'sw.js'), 'utf8')
  .replace('__VERSION__', version)
  .replace('[/*START_FILES*/]', JSON.stringify(startFiles))
  .replace('[/*ALL_FILES*/]', JSON.stringify(Object.values(files)));
fs.writeFileSync(path.join(out, 'sw.js'), worker);

// Compressed copies beside every file, made once here so a host need not compress on the fly.
for (const name of fs.readdirSync(out)) {
  const bytes = fs.readFileSync(path.join(out, name));
  // Pictures and sounds inside the packages are compressed already: a quick pass is as good.
  const quality = /\.(data|png)$/.test(name) ? 5 : 11;
  fs.writeFileSync(path.join(out, `${name}.br`), zlib.brotliCompressSync(bytes, {
    params: { [zlib.constants.BROTLI_PARAM_QUALITY]: quality, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
  }));
  fs.writeFileSync(path.join(out, `${name}.gz`), zlib.gzipSync(bytes, { level: 9 }));
}
const total = (names) => names.reduce((sum, name) => sum + sizes[name], 0);
console.log(`site in ${out}: ${Object.keys(files).length} hashed files; before the first frame ` +
  `${total(['index.js', 'index.wasm', 'first.data', 'first.data.js'])} bytes uncompressed`);
for (const [story, { need }] of Object.entries(table.stories)) {
  console.log(`  story ${story}: ${total(need.map((pkg) => `${pkg}.data`))} bytes (${need.join(' + ')})`);
}

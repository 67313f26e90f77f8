// The generated pages load some libraries from public CDNs. The test machines
// have no internet, so the browser's requests to those addresses are answered
// from the npm copies of the same versions (package.json of this folder);
// every other request that leaves 127.0.0.1 is refused and remembered, so a
// test can say the pages needed nothing else.
'use strict';

const fs = require('node:fs');
const path = require('node:path');

const modules = path.join(__dirname, 'node_modules');

function installed(name) {
  const folder = path.join(modules, name);
  const { version } = JSON.parse(fs.readFileSync(path.join(folder, 'package.json'), 'utf8'));
  return { folder, version };
}

// Packages that may answer for cdn.datatables.net/<version>/<folder>/<file>.
const dataTablesPackages = ['datatables.net', 'datatables.net-dt', 'datatables.net-1.13', 'datatables.net-bs5-1.13'];

// The local file for a CDN address, or null. The version in the address must
// be the installed one: a page asking for another version is a finding.
function localFile(address) {
  const url = new URL(address);
  let match;
  if (url.hostname === 'cdn.jsdelivr.net' && (match = url.pathname.match(/^\/npm\/((?:@[^/]+\/)?[^@/]+)@([^/]+)\/(.+)$/))) {
    const [, name, version, file] = match;
    if (!fs.existsSync(path.join(modules, name, 'package.json'))) return null;
    const pkg = installed(name);
    return pkg.version === version ? path.join(pkg.folder, file) : null;
  }
  if (url.hostname === 'code.jquery.com' && (match = url.pathname.match(/^\/jquery-([\d.]+)(\.min)?\.js$/))) {
    const pkg = installed('jquery');
    return pkg.version === match[1] ? path.join(pkg.folder, 'dist', `jquery${match[2] || ''}.js`) : null;
  }
  if (url.hostname === 'cdn.datatables.net' && (match = url.pathname.match(/^\/([\d.]+)\/(js|css)\/([^/]+)$/))) {
    const [, version, folder, file] = match;
    for (const name of dataTablesPackages) {
      const pkg = installed(name);
      const candidate = path.join(pkg.folder, folder, file);
      if (pkg.version === version && fs.existsSync(candidate)) return candidate;
    }
  }
  return null;
}

const contentTypes = {
  '.js': 'application/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.woff2': 'font/woff2',
  '.woff': 'font/woff',
  '.json': 'application/json',
};

// Routes every request of the browser context: local ones go through, CDN
// ones are answered from disk, the rest are aborted and listed in refused.
async function routeCdn(context, siteAddress) {
  const site = new URL(siteAddress);
  const refused = [];
  await context.route('**/*', async (route) => {
    const address = route.request().url();
    const url = new URL(address);
    if (url.host === site.host || url.protocol === 'data:' || url.protocol === 'blob:') return route.continue();
    const file = localFile(address);
    if (file && fs.existsSync(file)) {
      return route.fulfill({
        status: 200,
        headers: {
          'content-type': contentTypes[path.extname(file)] || 'application/octet-stream',
          'access-control-allow-origin': '*',
        },
        body: fs.readFileSync(file),
      });
    }
    refused.push(address);
    return route.abort('internetdisconnected');
  });
  return refused;
}

module.exports = { routeCdn };

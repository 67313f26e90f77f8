// The test machines have no internet, and neither has a clinic's intranet: the
// generated pages must load every file from the site itself. Every request of
// the browser context that leaves the site is refused and remembered, so a test
// can say the pages needed nothing else.
'use strict';

async function keepOffline(context, siteAddress) {
  const site = new URL(siteAddress);
  const refused = [];
  await context.route('**/*', (route) => {
    const url = new URL(route.request().url());
    if (url.host === site.host || url.protocol === 'data:' || url.protocol === 'blob:') return route.continue();
    refused.push(url.href);
    return route.abort('internetdisconnected');
  });
  return refused;
}

module.exports = { keepOffline };

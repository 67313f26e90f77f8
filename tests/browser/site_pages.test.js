// Every kind of page of the generated demo site, opened in the system's
// headless Chromium without internet: each local file a page refers to exists
// in the site, the Nu HTML checker finds no error in what the site sends, and
// axe-core finds no serious or critical accessibility violation; labels point
// at their fields, one h1 and one main landmark per page.
'use strict';

const { describe, before, after, test } = require('node:test');
const assert = require('node:assert/strict');
const { execFile } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { promisify } = require('node:util');

const { chromium } = require('playwright-core');
const { keepOffline } = require('./offline');
const { DemoSite, siteUser, sitePassword, chromiumFlags, artifacts, demoDate, brDate } = require('./demoSite');

const run = promisify(execFile);
const axeSource = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
const vnuJar = path.join(path.dirname(require.resolve('vnu-jar/package.json')), 'build', 'dist', 'vnu.jar');

// One page of each kind, and how to reach it (a report is the answer to its
// filter form).
const filterThenSubmit = (filter, dates) => async (page, url) => {
  await page.goto(url(filter));
  // The interval is written dd/mm/aaaa.
  await page.fill('#DATA1', brDate(dates[0]));
  await page.fill('#DATA2', brDate(dates[1]));
  const [response] = await Promise.all([page.waitForNavigation(), page.click('#EmitirRelatorio')]);
  return response;
};
const pageKinds = [
  ['entrada', '/index.html'],
  ['início', '/principal.php'],
  ['sobre', '/sobre.php'],
  ['listagem', '/cadastros/paciente/paciente.php'],
  ['formulário de edição', '/cadastros/paciente/paciente_tela.php?atitude=1'],
  ['formulário novo', '/cadastros/convenios/convenios_tela.php?atitude=0'],
  ['formulário com lista de detalhe', '/cadastros/atendimentos/atendimentos_tela.php?atitude=1'],
  ['formulário com texto formatado', '/cadastros/evolucao/evolucao_tela.php?atitude=1'],
  ['ficha de formulário', '/cadastros/paciente/ficha_admissao.php?atitude=1'],
  ['filtro de relatório', '/cadastros/atendimentos/filtro_rel_atendimentos.php'],
  ['relatório', filterThenSubmit('/cadastros/atendimentos/filtro_rel_atendimentos.php', [demoDate('2024-03-01'), demoDate('2024-03-31')])],
  ['gráfico', filterThenSubmit('/cadastros/atendimentos/filtro_graf_atendimentos.php', [demoDate('2024-01-01'), demoDate('2024-06-30')])],
  ['relatório mestre-detalhe', filterThenSubmit('/cadastros/atendimentos/filtro_md_atendimentos.php', [demoDate('2024-03-04'), demoDate('2024-03-04')])],
  ['ficha do registro', '/cadastros/paciente/ficha_paciente.php?atitude=1'],
  ['etiqueta', '/etiqueta/pulseira_paciente.php?atitude=1'],
  ['painel', '/extensao/painel_atendimentos_dashboard.php'],
  ['auditoria', '/auditoria.php?id=1&tabela=PACIENTE'],
  ['confirmação de exclusão', '/excluir.php?id=1&tabela=CONVENIOS'],
  ['registro inexistente', '/cadastros/paciente/paciente_tela.php?atitude=999999'],
];

// Where a page refers to a file of the site: element attributes and, in its
// scripts, quoted site addresses ('/whatsapp.php?...').
function references() {
  const found = new Set();
  for (const element of document.querySelectorAll('[src], link[href], a[href], form[action]')) {
    const value = element.getAttribute('src') || element.getAttribute('href') || element.getAttribute('action');
    if (value) found.add(value);
  }
  for (const script of document.querySelectorAll('script:not([src])')) {
    for (const match of script.textContent.matchAll(/['"](\/[\w./-]+\.(?:php|html|js|css|png|jpg|svg|json))[?'"]/g)) found.add(match[1]);
  }
  return [...found];
}

// The structure every page keeps: one h1, one main landmark, each label
// pointing at a field of the page by its id.
function structure() {
  const problems = [];
  const h1 = document.querySelectorAll('h1').length;
  if (h1 !== 1) problems.push(`${h1} elementos h1`);
  const main = document.querySelectorAll('main, [role="main"]').length;
  if (main !== 1) problems.push(`${main} regiões main`);
  for (const label of document.querySelectorAll('label[for]')) {
    const target = document.getElementById(label.htmlFor);
    if (!target || !/^(INPUT|SELECT|TEXTAREA|METER|OUTPUT|PROGRESS|BUTTON)$/.test(target.tagName)) {
      problems.push(`label for="${label.htmlFor}" sem campo`);
    }
  }
  return problems;
}

describe('tipos de página do site de demonstração', () => {
  const site = new DemoSite();
  const sources = path.join(site.home, 'html');
  const siteRoot = path.join(site.home, 'demo', 'site');
  let browser;
  let page;
  let refused = [];
  const opened = []; // { name, address, file, structure, axe, references }

  const url = (relative) => new URL(relative, site.address).href;

  before(async () => {
    await site.make();
    await site.serve();
    fs.mkdirSync(sources, { recursive: true });
    browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: chromiumFlags });
    const context = await browser.newContext({ locale: 'pt-BR', timezoneId: 'America/Sao_Paulo', viewport: { width: 1366, height: 900 } });
    refused = await keepOffline(context, site.address);
    page = await context.newPage();
    page.setDefaultTimeout(30000);
    for (const [index, [name, how]] of pageKinds.entries()) {
      if (name === 'início') {
        await page.fill('#email', siteUser);
        await page.fill('#senha', sitePassword);
        await Promise.all([page.waitForNavigation(), page.click('button[type=submit]')]);
      }
      const response = typeof how === 'string' ? await page.goto(url(how)) : await how(page, url);
      await page.waitForLoadState('networkidle');
      const file = path.join(sources, `${String(index).padStart(2, '0')}.html`);
      fs.writeFileSync(file, await response.body());
      await page.evaluate(axeSource);
      const axe = await page.evaluate(() =>
        window.axe.run(document, { resultTypes: ['violations'], iframes: false }).then((result) =>
          result.violations.map((v) => ({ id: v.id, impact: v.impact, help: v.help, nodes: v.nodes.map((n) => n.target.join(' ')).slice(0, 5) })),
        ),
      );
      opened.push({
        name,
        address: page.url(),
        file,
        structure: await page.evaluate(structure),
        axe,
        references: await page.evaluate(references),
      });
      fs.mkdirSync(artifacts, { recursive: true });
      await page.screenshot({ path: path.join(artifacts, `tipo-${String(index).padStart(2, '0')}.png`), fullPage: true });
    }
  });

  after(async () => {
    if (browser) await browser.close();
    await site.stop();
  });

  test('cada arquivo local a que uma página se refere existe no site', async () => {
    // Besides the kinds above: every page the menu leads to, and the record
    // form of each listing.
    const crawled = [...opened];
    const visited = new Set(opened.map((o) => new URL(o.address).pathname + new URL(o.address).search));
    const menu = opened.find((o) => o.name === 'início').references.filter((r) => /^\/(cadastros|relatorios|extensao|etiqueta)\/.+\.php/.test(r));
    const targets = menu.flatMap((r) => (/^\/cadastros\/[^/]+\/[^/]+\.php$/.test(r) && !/\/(filtro_|ficha_)/.test(r) ? [r, r.replace(/\.php$/, '_tela.php?atitude=1')] : [r]));
    for (const target of targets) {
      if (visited.has(target)) continue;
      visited.add(target);
      const response = await page.goto(url(target));
      if (response.status() === 404) continue; // a listing without a record form
      await page.waitForLoadState('networkidle');
      crawled.push({ name: target, address: page.url(), references: await page.evaluate(references) });
    }
    assert.ok(crawled.length > opened.length + 20, `${crawled.length} páginas visitadas`);
    const missing = [];
    const checked = new Map();
    for (const { name, address, references: found } of crawled) {
      for (const reference of found) {
        const target = new URL(reference, address);
        if (target.host !== new URL(site.address).host || !/^https?:$/.test(target.protocol)) continue;
        const file = target.pathname;
        // A static file must answer 200; a script page (which may refuse a
        // request without its parameters, or take long without its filters)
        // must be a file of the site.
        if (/\.php$/.test(file)) {
          if (!fs.existsSync(path.join(siteRoot, decodeURIComponent(file)))) missing.push(`${name}: ${file} não existe no site`);
          continue;
        }
        if (!checked.has(file)) {
          const response = await page.request.get(new URL(file, site.address).href, { maxRedirects: 0 });
          checked.set(file, response.status());
        }
        if (checked.get(file) !== 200) missing.push(`${name}: ${file} respondeu ${checked.get(file)}`);
      }
    }
    assert.deepEqual([...new Set(missing)], []);
    // Nothing left the site.
    assert.deepEqual(refused, []);
  });

  test('o verificador de HTML não acha erro em nenhum tipo de página', async () => {
    const files = opened.map((o) => o.file);
    const { stdout } = await run('java', ['-jar', vnuJar, '--errors-only', '--exit-zero-always', '--format', 'json', '--stdout', ...files], {
      maxBuffer: 64 << 20,
    });
    const byFile = new Map(opened.map((o) => [o.file, o.name]));
    const errors = JSON.parse(stdout).messages.map((m) => {
      const file = m.url ? decodeURIComponent(new URL(m.url).pathname) : '';
      return `${byFile.get(file) || file}: linha ${m.lastLine}: ${m.message} [${(m.extract || '').trim().slice(0, 120)}]`;
    });
    assert.deepEqual(errors, []);
  });

  test('axe-core não acha violação séria ou crítica em nenhum tipo de página', () => {
    const serious = [];
    for (const { name, axe } of opened) {
      for (const v of axe) {
        if (v.impact === 'serious' || v.impact === 'critical') serious.push(`${name}: ${v.id} (${v.impact}) ${v.help}: ${v.nodes.join(', ')}`);
      }
    }
    assert.deepEqual(serious, []);
  });

  test('um h1, uma região main e rótulos que apontam para os seus campos', () => {
    const problems = opened.flatMap(({ name, structure: found }) => found.map((p) => `${name}: ${p}`));
    assert.deepEqual(problems, []);
  });
});

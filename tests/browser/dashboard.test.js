// The demo's attendance dashboard and the patient's intake form, in the
// system's headless Chromium: the dashboard draws one chart per block from the
// site's own copy of Chart.js, redraws when the period changes (a custom
// period typed dd/mm/aaaa in an en-US browser, then a quick one), with no script error and no request leaving
// 127.0.0.1 but the public map loader, which the page does without; the form
// sheet prints to PDF and reads back with pdftotext.
'use strict';

const { describe, before, after, test } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');

const { chromium } = require('playwright-core');
const { keepOffline } = require('./offline');
const { DemoSite, siteUser, sitePassword, chromiumFlags, artifacts, demoDate, brDate } = require('./demoSite');

describe('painel e ficha do site de demonstração', () => {
  const site = new DemoSite();
  let browser;
  let page;
  let refused = [];
  const failures = [];

  // What each chart on the page draws: canvas id -> [labels, values].
  const charts = () =>
    page.evaluate(() => {
      const drawn = {};
      for (const canvas of document.querySelectorAll('canvas')) {
        const chart = window.Chart && Chart.getChart(canvas);
        if (chart) drawn[canvas.id] = [chart.data.labels, chart.data.datasets[0].data];
      }
      return drawn;
    });

  before(async () => {
    await site.make();
    await site.serve();
    browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: chromiumFlags });
    const context = await browser.newContext({
      // Dates read dd/mm/aaaa whatever the browser's language.
      locale: 'en-US',
      timezoneId: 'America/Sao_Paulo',
      viewport: { width: 1366, height: 900 },
    });
    refused = await keepOffline(context, site.address);
    page = await context.newPage();
    page.setDefaultTimeout(20000);
    page.on('pageerror', (error) => failures.push(`erro de script em ${page.url()}: ${error.message}`));
    page.on('console', (message) => {
      if (message.type() !== 'error') return;
      failures.push(`console: ${message.text()} (${message.location().url})`);
    });
    page.on('response', (response) => {
      if (response.status() >= 400) failures.push(`${response.status()} ${response.url()}`);
    });

    await page.goto(new URL('/', site.address).href);
    await page.fill('#email', siteUser);
    await page.fill('#senha', sitePassword);
    await Promise.all([page.waitForNavigation(), page.click('button[type=submit]')]);
  });

  // A date typed digit by digit, as a person does: the box writes the separators.
  const typeDate = async (selector, iso) => {
    await page.fill(selector, '');
    await page.locator(selector).pressSequentially(brDate(iso).replace(/\D/g, ''));
    assert.equal(await page.inputValue(selector), brDate(iso));
  };

  after(async () => {
    if (browser) await browser.close();
    await site.stop();
  });

  test('o painel está no menu e desenha um gráfico por bloco; mudar o período redesenha', async () => {
    await page.goto(new URL('/principal.php', site.address).href);
    const item = page.locator('a.dropdown-item', { hasText: 'Painel de Atendimentos' });
    assert.equal(await item.count(), 1);
    await page.goto(new URL(await item.getAttribute('href'), site.address).href);
    assert.match(page.url(), /\/extensao\/painel_atendimentos_dashboard\.php$/);
    await page.locator('h1', { hasText: 'Dashboard Painel de Atendimentos' }).waitFor();
    await page.locator('#loadingOverlay.oculto').waitFor({ state: 'attached' });

    // A period with attendances: the script's first half of 2025, typed in the filter.
    const [from, to] = [demoDate('2025-01-01'), demoDate('2025-06-30')];
    await typeDate('#data_inicio', from);
    await typeDate('#data_fim', to);
    await Promise.all([page.waitForNavigation(), page.click('#aplicarFiltro')]);
    await page.locator('#periodoTexto', { hasText: `de ${brDate(from)} até ${brDate(to)}` }).waitFor();
    assert.equal(await page.inputValue('#data_inicio'), brDate(from));
    assert.equal(await page.inputValue('#data_fim'), brDate(to));
    const first = await charts();
    assert.deepEqual(Object.keys(first).sort(), ['Grafico_CONTAS', 'Grafico_PROCEDIMENTOS', 'Grafico_PROFISSIONAIS']);
    const total = (id, drawn) => drawn[id][1].reduce((a, b) => a + b, 0);
    assert.ok(total('Grafico_PROFISSIONAIS', first) > 0);
    assert.ok(first.Grafico_CONTAS[0].length > 0);
    assert.ok((await page.locator('#Lista_CIDADES tbody tr').count()) > 0);
    // Ranked list: shares of the total, the last running share 100%.
    assert.equal((await page.locator('#Lista_CIDADES tbody tr').last().locator('td').last().innerText()).trim(), '100%');
    await page.waitForFunction(() => getComputedStyle(document.getElementById('loadingOverlay')).opacity === '0');
    fs.mkdirSync(artifacts, { recursive: true });
    await page.screenshot({ path: path.join(artifacts, 'painel.png'), fullPage: true });

    // A shorter period: fewer attendances, charts drawn again.
    const [shortFrom, shortTo] = [demoDate('2025-03-01'), demoDate('2025-03-31')];
    await typeDate('#data_inicio', shortFrom);
    await typeDate('#data_fim', shortTo);
    await Promise.all([page.waitForNavigation(), page.click('#aplicarFiltro')]);
    await page.locator('#periodoTexto', { hasText: `de ${brDate(shortFrom)} até ${brDate(shortTo)}` }).waitFor();
    const second = await charts();
    assert.ok(total('Grafico_PROFISSIONAIS', second) > 0);
    assert.ok(total('Grafico_PROFISSIONAIS', second) < total('Grafico_PROFISSIONAIS', first));

    // A quick period: the page's script writes the dates dd/mm/aaaa into the
    // boxes it sends, the page shows them back, and the button is marked.
    await Promise.all([page.waitForNavigation(), page.click('.quick-filter[data-periodo="ano"]')]);
    await page.locator('#periodoTexto', { hasText: 'este ano' }).waitFor();
    const year = new Date().getFullYear();
    assert.equal(new URL(page.url()).searchParams.get('data_inicio'), `01/01/${year}`);
    assert.match(new URL(page.url()).searchParams.get('data_fim'), new RegExp(`^\\d{2}/\\d{2}/${year}$`));
    assert.equal(await page.inputValue('#data_inicio'), `01/01/${year}`);
    assert.equal(await page.locator('.quick-filter.active').getAttribute('data-periodo'), 'ano');
    assert.deepEqual(Object.keys(await charts()).sort(), ['Grafico_CONTAS', 'Grafico_PROCEDIMENTOS', 'Grafico_PROFISSIONAIS']);
  });

  test('a ficha de admissão impressa em PDF traz o paciente e seus campos', async () => {
    await page.goto(new URL('/principal.php', site.address).href);
    const item = page.locator('a.dropdown-item', { hasText: 'Ficha de Admissão do Paciente' });
    assert.equal(await item.count(), 1);
    await page.goto(new URL(await item.getAttribute('href'), site.address).href);
    await page.locator('td.topo', { hasText: 'Identificação' }).waitFor();
    const name = (await page.locator('td.campo', { hasText: 'Nome do paciente' }).locator('strong').innerText()).trim();
    assert.ok(name.length > 0);

    fs.mkdirSync(artifacts, { recursive: true });
    const pdf = path.join(artifacts, 'ficha_admissao.pdf');
    await page.emulateMedia({ media: 'print' });
    await page.pdf({ path: pdf, format: 'A4', printBackground: true });
    await page.emulateMedia({ media: 'screen' });
    const text = execFileSync('pdftotext', ['-layout', pdf, '-'], { encoding: 'utf8' });
    for (const expected of ['SINAN', 'Ficha de Admissão do Paciente', 'Nº 1', 'Identificação', 'Residência', 'Admissão',
      'Nome do paciente', 'Data de nascimento', 'Convênio', name]) {
      assert.ok(text.includes(expected), `PDF sem "${expected}":\n${text}`);
    }
    assert.match(text, /\d{2}\/\d{2}\/\d{4}/);
    const pages = execFileSync('pdfinfo', [pdf], { encoding: 'utf8' }).match(/Pages:\s+(\d+)/)[1];
    assert.equal(Number(pages), 1);
  });

  test('nada saiu de 127.0.0.1 e nenhuma página deu erro', () => {
    assert.deepEqual(refused, []);
    assert.deepEqual(failures, []);
  });
});

// The printable pages of the generated demo site: the attendances report, the
// chart of attendances per month, the master-detail report, the patient
// sheet and the wristband. Over HTTP first (filters, hostile filter values,
// the view right of each page's routine), then in the system's headless
// Chromium: filter page, report, printed to PDF and read back with pdftotext.
'use strict';

const { describe, before, after, test } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');

const { chromium } = require('playwright-core');
const { keepOffline } = require('./offline');
const { DemoSite, siteUser, sitePassword, demoDate, brDate } = require('./demoSite');

const artifacts = path.join(
  process.env.PALOMIR_BINARY_DIR || path.resolve(__dirname, '..', '..', 'build'),
  'test-artifacts',
  'browser',
);

const chromiumFlags = [
  '--no-sandbox',
  '--disable-gpu',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--no-first-run',
];

const pages = {
  report: '/cadastros/atendimentos/rel_atendimentos.php',
  reportFilter: '/cadastros/atendimentos/filtro_rel_atendimentos.php',
  chart: '/cadastros/atendimentos/graf_atendimentos.php',
  chartFilter: '/cadastros/atendimentos/filtro_graf_atendimentos.php',
  masterDetail: '/cadastros/atendimentos/md_atendimentos.php',
  masterDetailFilter: '/cadastros/atendimentos/filtro_md_atendimentos.php',
  sheet: '/cadastros/paciente/ficha_paciente.php',
  label: '/etiqueta/pulseira_paciente.php',
};

// The pages and text of a PDF, through poppler's tools.
function readPdf(file) {
  const info = execFileSync('pdfinfo', [file]).toString();
  const text = execFileSync('pdftotext', ['-layout', file, '-']).toString();
  return { pages: Number.parseInt(/Pages:\s+(\d+)/.exec(info)[1], 10), text };
}

describe('páginas impressas do site de demonstração', () => {
  const site = new DemoSite();
  let browser;
  let context;
  let page;
  const failures = [];

  const url = (relative) => new URL(relative, site.address).href;

  async function signIn(target, email) {
    await target.goto(url('/'));
    await target.fill('#email', email);
    await target.fill('#senha', sitePassword);
    await Promise.all([target.waitForNavigation(), target.click('button[type=submit]')]);
    assert.match(target.url(), /\/principal\.php/);
  }

  const post = (relative, form) => page.request.post(url(relative), { form, maxRedirects: 0 });
  const get = (relative) => page.request.get(url(relative), { maxRedirects: 0 });

  async function printToPdf(name, options = {}) {
    fs.mkdirSync(artifacts, { recursive: true });
    const file = path.join(artifacts, name);
    await page.emulateMedia({ media: 'print' });
    await page.pdf({ path: file, format: 'A4', printBackground: true, ...options });
    await page.emulateMedia({ media: 'screen' });
    return readPdf(file);
  }

  before(async () => {
    await site.make();
    await site.serve();
    browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: chromiumFlags });
    context = await browser.newContext({ locale: 'pt-BR', timezoneId: 'America/Sao_Paulo', viewport: { width: 1366, height: 900 } });
    await keepOffline(context, site.address);
    page = await context.newPage();
    page.setDefaultTimeout(30000);
    page.on('pageerror', (error) => failures.push(`erro de script em ${page.url()}: ${error.message}`));
    await signIn(page, siteUser);
  });

  after(async () => {
    if (browser) await browser.close();
    await site.stop();
  });

  test('o menu leva aos filtros dos relatórios, à ficha e à pulseira', async () => {
    await page.goto(url('/principal.php'));
    for (const link of [pages.reportFilter, pages.chartFilter, pages.masterDetailFilter, pages.sheet, pages.label]) {
      const count = await page.locator(`a[href="${link}"]`).count();
      assert.equal(count, 1, `menu sem ${link}: ${(/.{0,300}Relatórios.{0,600}/s.exec(await page.content()) || [''])[0]}`);
    }
  });

  test('o relatório filtra por período e profissional com valores ligados', async () => {
    const filter = await (await get(pages.reportFilter)).text();
    assert.match(filter, /name="DATA1"/);
    assert.match(filter, /name="ckPROFISSIONAL_ID_1"/);

    // The script's March 2024, wherever the demo's creation moved it.
    const [from, to] = [demoDate('2024-03-01'), demoDate('2024-03-31')];
    const all = await (await post(pages.report, { DATA1: from, DATA2: to })).text();
    const one = await post(pages.report, { DATA1: from, DATA2: to, ckPROFISSIONAL_ID_1: '1' });
    assert.equal(one.status(), 200);
    const body = await one.text();
    assert.ok(body.includes(`Intervalo de Data: ${brDate(from)} até ${brDate(to)}`));
    assert.match(body, /Profissional selecionados: 1/);
    const count = (text) => Number.parseInt(/Total de registros: (\d+)/.exec(text)[1], 10);
    assert.ok(count(body) > 0 && count(body) < count(all), `${count(body)} de ${count(all)}`);
    for (const date of body.matchAll(/<td>(\d{2})\/(\d{2})\/(\d{4})<\/td>/g)) {
      const iso = `${date[3]}-${date[2]}-${date[1]}`;
      assert.ok(iso >= from && iso <= to, `${iso} fora de ${from}..${to}`);
    }
  });

  test('valores hostis nos filtros são recusados e não mudam a consulta', async () => {
    const cases = [
      ['data com SQL', { DATA1: "2024-01-01' OR '1'='1", DATA2: '2024-01-31' }],
      ['data impossível', { DATA1: '2024-02-31', DATA2: '2024-03-31' }],
      ['data como lista', { 'DATA1[]': '2024-01-01', DATA2: '2024-01-31' }],
      ['chave com SQL', { DATA1: '2024-01-01', DATA2: '2024-01-31', ckPROFISSIONAL_ID_1: '1) OR (1=1' }],
      ['nome de caixa com SQL', { DATA1: '2024-01-01', DATA2: '2024-01-31', 'ckPROFISSIONAL_ID_1 OR 1=1': '1' }],
    ];
    for (const relative of [pages.report, pages.chart, pages.masterDetail]) {
      for (const [name, form] of cases) {
        // Only the report has the multiple choice of professionals: elsewhere those boxes are ignored.
        if (relative !== pages.report && (name.startsWith('chave') || name.startsWith('nome de caixa'))) continue;
        const response = await post(relative, form);
        const body = await response.text();
        assert.equal(response.status(), 400, `${relative}: ${name}`);
        assert.match(body, /Filtro inválido/, `${relative}: ${name}`);
        assert.doesNotMatch(body, /SQLSTATE|Fatal error|Warning/, `${relative}: ${name}`);
      }
    }
    // The site still answers the same: nothing was changed.
    assert.equal((await post(pages.report, { DATA1: '2024-01-01', DATA2: '2024-01-31' })).status(), 200);
  });

  test('o gráfico, o relatório mestre-detalhe, a ficha e a pulseira respondem', async () => {
    // Last year: the demo's two years of attendances end today, so it is whole.
    const year = new Date().getFullYear() - 1;
    const chart = await (await post(pages.chart, { DATA1: `${year}-01-01`, DATA2: `${year}-12-31` })).text();
    const data = JSON.parse(/<script type="application\/json" class="kit-grafico-dados"[^>]*>(.*?)<\/script>/s.exec(chart)[1]);
    assert.equal(data.type, 'bar');
    assert.deepEqual(data.data.labels, Array.from({ length: 12 }, (_, i) => `${year}/${String(i + 1).padStart(2, '0')}`));

    const day = demoDate('2024-03-04');
    const md = await (await post(pages.masterDetail, { DATA1: day, DATA2: day })).text();
    assert.match(md, /kit-registro-md/);
    assert.match(md, /Procedimentos do Atendimento/);

    const sheet = await (await get(`${pages.sheet}?atitude=1`)).text();
    assert.match(sheet, /Ficha do Paciente/);
    const blank = await get(`${pages.sheet}?atitude=${encodeURIComponent('1 OR 1=1')}`);
    assert.equal(blank.status(), 200, 'uma chave que não é número abre a ficha em branco');

    const label = await (await get(`${pages.label}?atitude=1`)).text();
    assert.match(label, /class="kit-codigo-barras"/);
    assert.match(label, /class="pulseira"/);
    const none = await (await get(`${pages.label}?atitude=abc`)).text();
    assert.doesNotMatch(none, /class="pulseira"/);
  });

  test('sem o direito de ver a rotina, cada página responde 403', async () => {
    const other = await browser.newContext();
    await keepOffline(other, site.address);
    const trainee = await other.newPage();
    await signIn(trainee, 'estagiario@vidaplena.example');
    for (const relative of [pages.reportFilter, pages.report, pages.chart, pages.masterDetail, `${pages.sheet}?atitude=1`, `${pages.label}?atitude=1`]) {
      const response = await trainee.request.get(url(relative), { maxRedirects: 0 });
      assert.equal(response.status(), 403, relative);
      assert.match(await response.text(), /Acesso negado/, relative);
    }
    await other.close();
  });

  test('filtro, relatório e PDF: cabeçalho repetido em cada folha A4', async () => {
    await page.goto(url(pages.reportFilter));
    await page.fill('#DATA1', brDate(demoDate('2024-01-01')));
    await page.fill('#DATA2', brDate(demoDate('2024-12-31')));
    await page.check('#ckPROFISSIONAL_ID_1');
    await Promise.all([page.waitForNavigation(), page.click('#EmitirRelatorio')]);
    await page.getByText('Relatório de Atendimentos').first().waitFor();
    const pdf = await printToPdf('relatorio.pdf');
    assert.ok(pdf.pages > 1, `${pdf.pages} folhas`);
    assert.ok(pdf.text.includes(`Intervalo de Data: ${brDate(demoDate('2024-01-01'))} até ${brDate(demoDate('2024-12-31'))}`));
    assert.match(pdf.text, /Total de registros: \d+/);
    // The letterhead and the column heads repeat on every sheet.
    assert.equal(pdf.text.split('Clínica Vida Plena').length - 1 >= pdf.pages, true, pdf.text.slice(0, 400));
    assert.ok((pdf.text.match(/Nome do Paciente/g) || []).length >= pdf.pages);
    assert.doesNotMatch(pdf.text, /Imprimir|Voltar aos filtros/);
  });

  test('num navegador em inglês, o período do filtro se lê e se digita dd/mm/aaaa', async () => {
    const english = await browser.newContext({ locale: 'en-US', timezoneId: 'America/Sao_Paulo', viewport: { width: 1366, height: 900 } });
    await keepOffline(english, site.address);
    const filter = await english.newPage();
    filter.on('pageerror', (error) => failures.push(`erro de script em ${filter.url()}: ${error.message}`));
    await signIn(filter, siteUser);
    await filter.goto(url(pages.reportFilter));

    // The last 30 days (the site's clock is Brazil's), as the person reads
    // them, not the browser's mm/dd/yyyy.
    const day = new Intl.DateTimeFormat('pt-BR', { timeZone: 'America/Sao_Paulo', day: '2-digit', month: '2-digit', year: 'numeric' });
    const now = Date.now();
    assert.equal(await filter.inputValue('#DATA2'), day.format(now));
    assert.equal(await filter.inputValue('#DATA1'), day.format(now - 30 * 86400000));
    assert.equal(await filter.getAttribute('#DATA1', 'placeholder'), 'dd/mm/aaaa');

    // Digits only: the separators come by themselves.
    const [from, to] = [demoDate('2024-03-01'), demoDate('2024-03-31')];
    for (const [field, date] of [['#DATA1', to], ['#DATA2', from]]) {
      await filter.fill(field, '');
      await filter.locator(field).pressSequentially(brDate(date).replace(/\//g, ''));
      assert.equal(await filter.inputValue(field), brDate(date));
    }
    // A final date before the initial one stays on the filter, with the reason.
    await filter.click('#EmitirRelatorio');
    assert.match(filter.url(), /filtro_rel_atendimentos\.php$/);
    assert.match(await filter.locator('#DATA2').evaluate((input) => input.validationMessage), /data final deve ser igual ou posterior/);

    await filter.fill('#DATA1', '');
    await filter.locator('#DATA1').pressSequentially(brDate(from).replace(/\//g, ''));
    await filter.locator('#DATA2').fill('');
    await filter.locator('#DATA2').pressSequentially(brDate(to).replace(/\//g, ''));
    await Promise.all([filter.waitForNavigation(), filter.click('#EmitirRelatorio')]);
    const body = await filter.content();
    assert.ok(body.includes(`Intervalo de Data: ${brDate(from)} até ${brDate(to)}`), body.slice(0, 400));
    assert.ok(Number.parseInt(/Total de registros: (\d+)/.exec(body)[1], 10) > 0);
    await english.close();
  });

  test('filtro, gráfico e PDF', async () => {
    await page.goto(url(pages.chartFilter));
    await page.fill('#DATA1', brDate(demoDate('2024-01-01')));
    await page.fill('#DATA2', brDate(demoDate('2024-06-30')));
    await Promise.all([page.waitForNavigation(), page.click('#EmitirRelatorio')]);
    // Chart.js drew on the page's canvas (served by the site, no CDN).
    await page.waitForFunction(() => window.Chart && Chart.getChart(document.getElementById('cvs')));
    const pdf = await printToPdf('grafico.pdf');
    assert.match(pdf.text, /Atendimentos por Mês/);
    // A month of the script's first half of 2024, wherever the demo's creation moved it.
    assert.ok(pdf.text.includes(demoDate('2024-03-15').slice(0, 7).replace('-', '/')), pdf.text.slice(0, 400));
  });

  test('filtro, relatório mestre-detalhe e PDF: cada atendimento em uma folha', async () => {
    await page.goto(url(pages.masterDetailFilter));
    await page.fill('#DATA1', brDate(demoDate('2024-03-04')));
    await page.fill('#DATA2', brDate(demoDate('2024-03-04')));
    await Promise.all([page.waitForNavigation(), page.click('#EmitirRelatorio')]);
    const records = await page.locator('.kit-registro-md').count();
    assert.ok(records >= 2, `${records} atendimentos`);
    const pdf = await printToPdf('mestre_detalhe.pdf');
    assert.ok(pdf.pages >= records, `${pdf.pages} folhas para ${records} atendimentos`);
    assert.ok((pdf.text.match(/Procedimentos do Atendimento/g) || []).length === records);
  });

  test('ficha e pulseira do paciente em PDF', async () => {
    await page.goto(url(`${pages.sheet}?atitude=1`));
    const name = (await page.locator('#NOME').innerText()).trim();
    assert.ok(name.length > 3, `nome: ${name}`);
    const sheet = await printToPdf('ficha.pdf');
    assert.match(sheet.text, /Ficha do Paciente/);
    assert.ok(sheet.text.includes(name.split(' ')[0]), sheet.text.slice(0, 400));

    await page.goto(url(`${pages.label}?atitude=1`));
    const band = await printToPdf('pulseira.pdf', { format: undefined, preferCSSPageSize: true });
    assert.equal(band.pages, 1);
    assert.ok(band.text.includes(name.split(' ')[0]), band.text);
    assert.doesNotMatch(band.text, /Código do registro/);
  });

  test('nenhum erro de script nas páginas impressas', () => {
    assert.deepEqual(failures, []);
  });
});

// The demo site as its staff meets it away from a desk and outside the happy
// path: a phone's narrow screen, a browser set to English, a wrong password,
// a record the database refuses, a listing taken away as a spreadsheet.
// Screenshots of the phone pages are kept with the other artifacts.
'use strict';

const { describe, before, after, test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');

const { chromium } = require('playwright-core');
const { keepOffline } = require('./offline');
const { DemoSite, siteUser, sitePassword, chromiumFlags, artifacts } = require('./demoSite');

const phone = { viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true, deviceScaleFactor: 2 };

describe('o site no celular, com erros no lugar certo e formatos brasileiros', () => {
  const site = new DemoSite();
  let browser;
  const contexts = [];
  const refused = [];
  const scriptErrors = [];
  const dialogs = [];

  async function newPage(options) {
    const context = await browser.newContext({ timezoneId: 'America/Sao_Paulo', ...options });
    contexts.push(context);
    refused.push(await keepOffline(context, site.address));
    const page = await context.newPage();
    page.setDefaultTimeout(20000);
    page.on('pageerror', (error) => scriptErrors.push(`${page.url()}: ${error.message}`));
    page.on('dialog', async (dialog) => {
      dialogs.push(dialog.message());
      await dialog.accept();
    });
    return page;
  }

  const address = (relative) => new URL(relative, site.address).href;

  async function signIn(page, email, password = sitePassword) {
    await page.goto(address('/'));
    await page.fill('#email', email);
    await page.fill('#senha', password);
    await Promise.all([page.waitForNavigation(), page.click('button[type=submit]')]);
  }

  async function screenshot(page, name) {
    fs.mkdirSync(artifacts, { recursive: true });
    await page.screenshot({ path: path.join(artifacts, name), fullPage: true });
  }

  // Nothing wider than the screen: no sideways scrolling on a phone.
  const pageWidth = (page) => page.evaluate(() => document.documentElement.scrollWidth);

  const info = (page) => page.locator('.dt-info');

  let mobile; // pt-BR phone, signed in as the administrator
  let english; // en-US desktop browser, signed in as the administrator

  before(async () => {
    await site.make();
    await site.serve();
    browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: chromiumFlags });
    mobile = await newPage({ ...phone, locale: 'pt-BR' });
    english = await newPage({ locale: 'en-US', viewport: { width: 1366, height: 900 } });
    await signIn(english, siteUser);
  });

  after(async () => {
    for (const context of contexts) await context.close();
    if (browser) await browser.close();
    await site.stop();
  });

  test('uma senha errada deixa a pessoa no formulário de entrada, com a mensagem e o e-mail digitado', async () => {
    const [answer] = await Promise.all([
      mobile.waitForResponse((response) => response.url().endsWith('/loginx.php')),
      (async () => {
        await mobile.goto(address('/'));
        await mobile.fill('#email', siteUser);
        await mobile.fill('#senha', 'senha-errada');
        await mobile.click('button[type=submit]');
      })(),
    ]);
    assert.equal(answer.status(), 401);
    await mobile.locator('form[name=formsenha] .kit-recusa', { hasText: 'E-mail ou senha inválidos.' }).waitFor();
    assert.equal(await mobile.inputValue('#email'), siteUser);
    assert.equal(await mobile.inputValue('#senha'), '');

    await mobile.fill('#senha', sitePassword);
    await Promise.all([mobile.waitForNavigation(), mobile.click('button[type=submit]')]);
    assert.match(mobile.url(), /\/principal\.php/);
  });

  test('no celular a listagem cabe na tela: chave e nome à vista, o resto nos detalhes da linha', async () => {
    await mobile.goto(address('/cadastros/paciente/paciente.php'));
    await info(mobile).filter({ hasText: 'de 3.000 registros' }).waitFor();
    assert.ok((await pageWidth(mobile)) <= 390, `largura da página: ${await pageWidth(mobile)}`);
    assert.ok(await mobile.locator('.navbar-toggler').isVisible(), 'o botão do menu aparece');

    const heads = mobile.locator('#tablemodel thead th');
    const shown = await heads.evaluateAll((cells) => cells.map((cell) => getComputedStyle(cell).display !== 'none'));
    // The action column, the key and the patient's name stay; some column folded.
    assert.deepEqual(shown.slice(0, 3), [true, true, true]);
    assert.ok(shown.includes(false), `colunas visíveis: ${shown}`);
    const first = mobile.locator('#tablemodel tbody tr').first();
    assert.equal((await first.locator('td').nth(1).innerText()).trim(), '3000');

    // The folded columns open under the row; a CPF there stays on one line.
    await first.locator('td.dtr-control').click();
    const details = mobile.locator('#tablemodel tbody tr.child');
    await details.waitFor();
    const cpf = details.locator('li', { hasText: 'CPF' }).locator('.dtr-data');
    assert.match(await cpf.innerText(), /^\d{3}\.\d{3}\.\d{3}-\d{2}$/);
    assert.equal(await cpf.evaluate((element) => getComputedStyle(element).whiteSpace), 'nowrap');
    await screenshot(mobile, 'celular-listagem.png');
  });

  test('no celular o formulário cabe na tela e o menu continua à mão', async () => {
    await mobile.goto(address('/cadastros/paciente/paciente_tela.php?atitude=10'));
    await mobile.locator('#NOME').waitFor();
    assert.ok((await pageWidth(mobile)) <= 390, `largura da página: ${await pageWidth(mobile)}`);
    assert.ok(await mobile.locator('.navbar-toggler').isVisible(), 'o botão do menu aparece');
    await mobile.locator('.navbar-toggler').click();
    await mobile.locator('#navbar-collapse-1.show').waitFor();
    await screenshot(mobile, 'celular-formulario.png');
  });

  test('um CPF recusado pelo banco aparece sob o campo, marcado inválido, sem sair do formulário', async () => {
    const form = '/cadastros/paciente/paciente_tela.php?atitude=20';
    await english.goto(address(form));
    const before = dialogs.length;
    await english.fill('#CPF', '123.456.789-00');
    await english.click('#btnGravar');
    const message = english.locator('#CPF ~ .kit-erro-servidor');
    await message.waitFor();
    assert.equal(await message.innerText(), 'CPF inválido. Confira os dígitos informados.');
    assert.match(await english.getAttribute('#CPF', 'class'), /\bis-invalid\b/);
    assert.equal(await english.getAttribute('#CPF', 'aria-invalid'), 'true');
    assert.equal(english.url(), address(form));
    assert.equal(dialogs.length, before, 'nenhuma caixa de alerta');

    // Typing again clears the mark; a valid CPF saves as before.
    await english.fill('#CPF', '123.456.789-09');
    assert.doesNotMatch(await english.getAttribute('#CPF', 'class'), /\bis-invalid\b/);
    await Promise.all([english.waitForNavigation(), english.click('#btnGravar')]);
    assert.match(english.url(), /atitude=20&sucesso=A$/);
    await english.getByText('Gravação realizada com sucesso!').waitFor();
  });

  test('uma gravação sobre uma cópia velha avisa no topo do formulário', async () => {
    const form = address('/cadastros/paciente/paciente_tela.php?atitude=21');
    const other = await english.context().newPage();
    await other.goto(form);
    await english.goto(form);
    await other.fill('#NOME', 'Paciente Alterado em Outra Aba');
    await Promise.all([other.waitForNavigation(), other.click('#btnGravar')]);
    await other.close();

    await english.fill('#NOME', 'Paciente Alterado Depois');
    await english.click('#btnGravar');
    const top = english.locator('form > .alert-danger.kit-erro-servidor');
    await top.waitFor();
    assert.match(await top.innerText(), /alterado por outro usuário/);
  });

  test('num navegador em inglês, datas e valores seguem o formato brasileiro e voltam gravados certos', async () => {
    await english.goto(address('/cadastros/paciente/paciente_tela.php?atitude=30'));
    assert.match(await english.inputValue('#DATANASCIMENTO'), /^\d{2}\/\d{2}\/\d{4}$/);
    await english.fill('#DATANASCIMENTO', '');
    await english.locator('#DATANASCIMENTO').pressSequentially('05031980');
    assert.equal(await english.inputValue('#DATANASCIMENTO'), '05/03/1980');
    await Promise.all([english.waitForNavigation(), english.click('#btnGravar')]);
    assert.match(english.url(), /sucesso=A$/);
    assert.equal(await english.inputValue('#DATANASCIMENTO'), '05/03/1980');

    await english.goto(address('/cadastros/procedimentos/procedimentos_tela.php?atitude=1'));
    assert.match(await english.inputValue('#VALOR'), /^\d{1,3}(\.\d{3})*,\d{2}$/);
    await english.fill('#VALOR', '1.234,56');
    await Promise.all([english.waitForNavigation(), english.click('#btnGravar')]);
    assert.match(english.url(), /sucesso=A$/);
    assert.equal(await english.inputValue('#VALOR'), '1.234,56');

    // The listing's date filter and an attendance's list of procedures.
    await english.goto(address('/cadastros/atendimentos/atendimentos.php'));
    assert.match(await english.inputValue('#data_inicial'), /^\d{2}\/\d{2}\/\d{4}$/);
    let money = [];
    for (let attendance = 1; attendance <= 10 && money.length === 0; attendance++) {
      await english.goto(address(`/cadastros/atendimentos/atendimentos_tela.php?atitude=${attendance}`));
      const rows = english.locator('table#atendimento_itens tbody tr:has(td:nth-child(3))');
      if ((await rows.count()) > 0) money = await rows.first().locator('td').allInnerTexts();
    }
    assert.ok(money.some((text) => /^R\$ \d{1,3}(\.\d{3})*,\d{2}$/.test(text.trim())), `células: ${money}`);
  });

  test('a exportação em CSV traz a pesquisa atual inteira, lida do servidor', async () => {
    const page = english;
    await page.goto(address('/cadastros/paciente/paciente.php'));
    await page.locator('.dt-search input').pressSequentially('Marcelo');
    const filtered = await info(page).filter({ hasText: /Filtrados de [\d.]+/ }).innerText();
    const total = Number(filtered.match(/de ([\d.]+) registros \(/)[1].replace(/\./g, ''));
    assert.ok(total > 10, `registros filtrados: ${filtered}`);

    const [download] = await Promise.all([page.waitForEvent('download'), page.click('button.kit-exportar-csv')]);
    assert.match(download.suggestedFilename(), /^paciente\.csv$/);
    const text = fs.readFileSync(await download.path(), 'utf8');
    assert.ok(text.startsWith('\uFEFF'), 'com a marca de UTF-8');
    const lines = text.replace(/^\uFEFF/, '').trim().split(/\r?\n/);
    assert.match(lines[0], /Nome/);
    assert.equal(lines.length - 1, total, 'todas as linhas da pesquisa, não só a página');
    for (const line of lines.slice(1)) assert.match(line, /marcelo/i);
    assert.doesNotMatch(text, /<img|<button|btn-group/);

    // Excel and PDF are made from the same rows.
    for (const [button, extension] of [['Excel', 'xlsx'], ['PDF', 'pdf']]) {
      const [file] = await Promise.all([page.waitForEvent('download'), page.click(`.dt-buttons button:has-text("${button}")`)]);
      assert.match(file.suggestedFilename(), new RegExp(`\\.${extension}$`));
      assert.ok(fs.statSync(await file.path()).size > 1000, `${button} não vazio`);
    }
  });

  test('sem o direito de ver a rotina, a exportação responde 403', async () => {
    const intern = await newPage({ locale: 'pt-BR' });
    await signIn(intern, 'estagiario@vidaplena.example');
    const answer = await intern.request.get(address('/cadastros/paciente/paciente_exportar.php'));
    assert.equal(answer.status(), 403);
    assert.doesNotMatch(await answer.text(), /;/);
  });

  test('excluir pede uma confirmação, com a descrição do registro, e avisa na própria listagem', async () => {
    await english.goto(address('/cadastros/especialidades/especialidades_tela.php?atitude=0'));
    await english.fill('#NOME', 'Especialidade Temporária');
    await Promise.all([english.waitForNavigation(), english.click('#btnGravar')]);
    const key = english.url().match(/atitude=(\d+)&sucesso=I$/)[1];

    await english.goto(address('/cadastros/especialidades/especialidades.php'));
    await english.locator('.dt-search input').pressSequentially('Temporária');
    await info(english).filter({ hasText: /de 1 registros/ }).waitFor();
    const before = dialogs.length;
    await english.locator('#tablemodel tbody tr').first().locator('button[title="Excluir"]').click();
    await english.locator('#kitAvisos', { hasText: 'Registro excluído com sucesso.' }).waitFor();
    assert.deepEqual(dialogs.slice(before), [`Tem certeza que deseja excluir o registro ${key} - Especialidade Temporária?`]);
    await info(english).filter({ hasText: /de 0 registro|Nenhum registro/ }).waitFor();
    assert.match(english.url(), /especialidades\.php$/);
  });

  test('nenhum erro de script e nada pedido fora do site', () => {
    assert.deepEqual(scriptErrors, []);
    assert.deepEqual(refused.flat(), []);
  });
});

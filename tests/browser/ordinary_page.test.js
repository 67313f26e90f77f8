// The ordinary pages of the generated demo site, used as a person uses them,
// in the system's headless Chromium: sign in, page and search a listing,
// insert a record through "Novo Registro", edit it, add a detail row through
// its dialog and delete a record. Every step runs against the site that
// palomir-cli made and serves; nothing in the site is prepared by hand.
'use strict';

const { describe, before, after, test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');

const { chromium } = require('playwright-core');
const { keepOffline } = require('./offline');
const { DemoSite, siteUser, sitePassword, chromiumFlags, artifacts, demoDate, brDate } = require('./demoSite');

describe('página comum do site de demonstração', () => {
  const site = new DemoSite();
  let browser;
  let page;
  let refused = [];
  const failures = []; // site answers of 400 and above, script errors
  const dialogs = [];

  // The listing's information line ("Mostrando de 1 até 10 de 3.000 registros").
  const info = () => page.locator('.dt-info');
  const rows = () => page.locator('#tablemodel tbody tr');
  const rowWithKey = (key) =>
    page.locator('#tablemodel tbody tr').filter({ has: page.locator('td:nth-child(2)', { hasText: new RegExp(`^${key}$`) }) });

  async function open(relative) {
    await page.goto(new URL(relative, site.address).href);
  }

  async function submitAndWait(click) {
    await Promise.all([page.waitForNavigation(), click()]);
  }

  async function screenshot(name) {
    fs.mkdirSync(artifacts, { recursive: true });
    await page.screenshot({ path: path.join(artifacts, name), fullPage: true });
  }

  before(async () => {
    await site.make();
    await site.serve();
    browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: chromiumFlags });
    const context = await browser.newContext({
      locale: 'pt-BR',
      timezoneId: 'America/Sao_Paulo',
      viewport: { width: 1366, height: 900 },
    });
    refused = await keepOffline(context, site.address);
    page = await context.newPage();
    page.setDefaultTimeout(20000);
    page.on('pageerror', (error) => failures.push(`erro de script em ${page.url()}: ${error.message}`));
    page.on('response', (response) => {
      if (response.status() >= 400) failures.push(`${response.status()} ${response.url()}`);
    });
    page.on('dialog', async (dialog) => {
      dialogs.push(dialog.message());
      await dialog.accept();
    });
  });

  after(async () => {
    if (browser) await browser.close();
    await site.stop();
  });

  test('entra no site com o e-mail e a senha de um usuário', async () => {
    await open('/');
    await page.fill('#email', siteUser);
    await page.fill('#senha', sitePassword);
    await submitAndWait(() => page.click('button[type=submit]'));
    assert.match(page.url(), /\/principal\.php/);
    await page.getByText('Administrador do Sistema').first().waitFor();
  });

  test('a listagem pagina, pesquisa e filtra por coluna no servidor', async () => {
    await open('/cadastros/paciente/paciente.php');
    await info().filter({ hasText: 'Mostrando de 1 até 10 de 3.000 registros' }).waitFor();
    assert.equal(await rows().count(), 10);
    // Newest first, ten to a page; the heading shows that order on the key's
    // column, never on the action column (DataTables' own default).
    assert.equal((await rows().first().locator('td').nth(1).innerText()).trim(), '3000');
    const heads = page.locator('#tablemodel thead th');
    assert.equal(await heads.nth(0).getAttribute('aria-sort'), null);
    assert.equal(await heads.nth(1).getAttribute('aria-sort'), 'descending');
    await screenshot('listagem.png');

    await page.click('.dt-paging button:has-text("Próximo")');
    await info().filter({ hasText: 'Mostrando de 11 até 20 de 3.000 registros' }).waitFor();
    assert.equal((await rows().first().locator('td').nth(1).innerText()).trim(), '2990');
    await page.click('.dt-paging button:has-text("Último")');
    await info().filter({ hasText: 'Mostrando de 2.991 até 3.000 de 3.000 registros' }).waitFor();
    assert.equal((await rows().last().locator('td').nth(1).innerText()).trim(), '1');

    // The global search box, typed as a person types.
    await page.locator('.dt-search input').pressSequentially('Marcelo Pinto');
    await info().filter({ hasText: /Mostrando de 1 até \d+ de \d+ registros \(Filtrados de 3\.000 registros\)/ }).waitFor();
    for (const name of await rows().locator('td:nth-child(3)').allInnerTexts()) assert.match(name, /Marcelo Pinto/);
    await page.locator('.dt-search input').fill('');
    await page.locator('.dt-search input').press('Backspace');
    await info().filter({ hasText: 'Mostrando de 1 até 10 de 3.000 registros' }).waitFor();

    // A footer box searches its own column only (after its pause); the name,
    // which has a search index, by its beginning and without its accents.
    await page.locator('#tablemodel tfoot input[placeholder="Nome"]').pressSequentially('debora');
    await info().filter({ hasText: /de [1-9][\d.]* registros \(Filtrados de 3\.000 registros\)/ }).waitFor();
    for (const name of await rows().locator('td:nth-child(3)').allInnerTexts()) assert.match(name, /^Débora/);
  });

  let convenio; // the record made through "Novo Registro"

  test('"Novo Registro" abre o formulário vazio, grava e a listagem mostra a linha nova', async () => {
    await open('/cadastros/convenios/convenios.php');
    await info().filter({ hasText: 'de 10 registros' }).waitFor();
    await submitAndWait(() => page.click('a:has-text("Novo Registro")'));
    assert.match(page.url(), /convenios_tela\.php\?atitude=0$/);
    assert.equal(await page.inputValue('#NOME'), '');

    await page.locator('#NOME').pressSequentially('Convênio Navegador');
    await page.locator('#CNPJ').pressSequentially('11.222.333/0001-81');
    await page.check('#ATIVO');
    await page.locator('#PRAZOPAGAMENTO').pressSequentially('30');
    // A whole e-mail address fits the field (the field builder once kept
    // a memo's 6 as its length, so the browser cut it to "contat").
    await page.locator('#EMAIL').pressSequentially('contato@navegador.example');
    assert.equal(await page.inputValue('#EMAIL'), 'contato@navegador.example');
    await page.locator('#TELEFONE').pressSequentially('(19) 3333-4444');
    await screenshot('formulario.png');
    await submitAndWait(() => page.click('#btnGravar'));

    const saved = page.url().match(/atitude=(\d+)&sucesso=I$/);
    assert.ok(saved, `depois de gravar: ${page.url()}`);
    convenio = saved[1];
    await page.getByText('Gravação realizada com sucesso!').waitFor();
    assert.equal(await page.inputValue('#NOME'), 'Convênio Navegador');
    assert.equal(await page.inputValue('#EMAIL'), 'contato@navegador.example');
    assert.equal(await page.isChecked('#ATIVO'), true);

    await submitAndWait(() => page.click('a:has-text("Voltar")'));
    await info().filter({ hasText: 'de 11 registros' }).waitFor();
    const cells = await rowWithKey(convenio).locator('td').allInnerTexts();
    assert.deepEqual(cells.slice(2).map((text) => text.trim()), [
      'Convênio Navegador',
      '11.222.333/0001-81',
      '',
      'contato@navegador.example',
      '(19) 3333-4444',
    ]);
  });

  test('"Editar" abre o registro, grava a alteração e a listagem a mostra', async () => {
    await submitAndWait(() => rowWithKey(convenio).locator('button[title="Editar"]').click());
    assert.match(page.url(), new RegExp(`convenios_tela\\.php\\?atitude=${convenio}$`));
    assert.equal(await page.inputValue('#PRAZOPAGAMENTO'), '30');
    await page.fill('#NOME', 'Convênio Navegador Alterado');
    await page.fill('#PRAZOPAGAMENTO', '45');
    await submitAndWait(() => page.click('#btnGravar'));
    assert.match(page.url(), new RegExp(`atitude=${convenio}&sucesso=A$`));
    assert.equal(await page.inputValue('#PRAZOPAGAMENTO'), '45');

    await submitAndWait(() => page.click('a:has-text("Voltar")'));
    await page.locator('.dt-search input').pressSequentially('Alterado');
    await info().filter({ hasText: 'Mostrando de 1 até 1 de 1 registros' }).waitFor();
    assert.equal((await rows().first().locator('td').nth(2).innerText()).trim(), 'Convênio Navegador Alterado');
  });

  test('uma linha de detalhe entra pelo diálogo "Incluir" e aparece na lista do registro', async () => {
    // The attendances' listing starts at the last 30 days; the demo's are older.
    await open('/cadastros/atendimentos/atendimentos.php');
    await page.fill('#data_inicial', brDate(demoDate('2024-01-01')));
    await page.click('#btnFiltrar');
    await page.locator('.dt-search input').pressSequentially('ABERTO');
    await info().filter({ hasText: /Filtrados de/ }).waitFor();
    const master = (await rows().first().locator('td').nth(1).innerText()).trim();
    await submitAndWait(() => rows().first().locator('button[title="Editar"]').click());
    assert.match(page.url(), new RegExp(`atendimentos_tela\\.php\\?atitude=${master}$`));

    const items = page.locator('table#atendimento_itens tbody tr');
    // The row key is the list's first column, once.
    const itemHeads = (await page.locator('table#atendimento_itens thead th').allInnerTexts()).map((t) => t.trim());
    assert.deepEqual(itemHeads.slice(0, 3), ['Ação', 'ID', 'Sequência']);
    const itemsBefore = await items.count();
    const total = await page.inputValue('#TOTAL');
    await page.click('#x20');
    const dialog = page.locator('#wModal2');
    await dialog.waitFor({ state: 'visible' });
    // The list turned into a picker shows the picker's arrow only, across its cell.
    const picker = dialog.locator('.bootstrap-select:has(#cpPROCEDIMENTO2)');
    const look = await picker.evaluate((element) => {
      const style = getComputedStyle(element);
      return { image: style.backgroundImage, border: style.borderTopWidth, full: element.offsetWidth === element.parentElement.offsetWidth };
    });
    assert.deepEqual(look, { image: 'none', border: '0px', full: true });
    await dialog.locator('button[data-id="cpPROCEDIMENTO2"]').click();
    await dialog.locator('.dropdown-menu.show li a', { hasText: 'Consulta cardiológica' }).click();
    await dialog.locator('#QUANTIDADE2').fill('2');
    await dialog.locator('#VALORUNITARIO2').fill('150');
    await submitAndWait(() => dialog.locator('button[type=submit]').click());

    assert.match(page.url(), new RegExp(`atendimentos_tela\\.php\\?atitude=${master}$`));
    assert.equal(await items.count(), itemsBefore + 1);
    const added = items.filter({ hasText: 'Consulta cardiológica' }).first();
    const cells = (await added.locator('td').allInnerTexts()).map((text) => text.trim());
    // Money as the listings write it.
    assert.deepEqual(cells.slice(3), ['Consulta cardiológica', '2', 'R$ 150,00', 'R$ 300,00']);
    // The database's triggers keep the master's total; the form reads it again (1.234,56).
    const amount = (text) => Number(text.replace(/\./g, '').replace(',', '.'));
    assert.equal(amount(await page.inputValue('#TOTAL')), amount(total) + 300);

    // Its edit button fills the same dialog from <NOME>_tela_js.
    await added.locator('button[id^="x2_"]').first().click();
    await dialog.waitFor({ state: 'visible' });
    await page.waitForFunction(() => document.getElementById('QUANTIDADE2').value === '2');
    assert.equal(await dialog.locator('#cpPROCEDIMENTO2 option:checked').innerText(), 'Consulta cardiológica');
    await dialog.locator('button:has-text("Fechar")').click();
  });

  test('excluir uma linha de detalhe pede uma só confirmação, com a descrição, e avisa no formulário', async () => {
    const items = page.locator('table#atendimento_itens tbody tr');
    const added = items.filter({ hasText: 'Consulta cardiológica' }).filter({ hasText: 'R$ 300,00' }).last();
    const key = (await added.locator('td').nth(1).innerText()).trim();
    const itemsBefore = await items.count();
    const amount = (text) => Number(text.replace(/[R$\s.]/g, '').replace(',', '.'));
    const total = amount(await page.inputValue('#TOTAL'));
    const asked = dialogs.length;

    // The item dialog of the previous step fades out first; the row's button is covered until then.
    await page.locator('#wModal2').waitFor({ state: 'hidden' });
    await page.locator('.modal-backdrop').waitFor({ state: 'detached' });
    await Promise.all([page.waitForURL(/sucesso=E$/), added.locator('button[title="Excluir"]').click()]);
    assert.deepEqual(dialogs.slice(asked), [`Tem certeza que deseja excluir o registro ${key} - Consulta cardiológica?`]);
    assert.match(page.url(), /atendimentos_tela\.php\?atitude=\d+&sucesso=E$/);
    await page.locator('#msgSucesso [role=status]', { hasText: 'Registro excluído com sucesso.' }).waitFor();
    assert.equal(await items.count(), itemsBefore - 1);
    assert.equal(await items.filter({ has: page.locator('td:nth-child(2)', { hasText: new RegExp(`^${key}$`) }) }).count(), 0);
    // The record's total, kept by the database, is read anew.
    assert.equal(amount(await page.inputValue('#TOTAL')), total - 300);
  });

  test('"Excluir" pede uma confirmação, com o nome do registro, apaga e ele sai da listagem', async () => {
    await open('/cadastros/convenios/convenios.php');
    await info().filter({ hasText: 'de 11 registros' }).waitFor();
    await rowWithKey(convenio).locator('button[title="Excluir"]').click();
    await page.locator('#kitAvisos', { hasText: 'Registro excluído com sucesso.' }).waitFor();
    assert.equal(dialogs.at(-1), `Tem certeza que deseja excluir o registro ${convenio} - Convênio Navegador Alterado?`);
    assert.match(page.url(), /\/cadastros\/convenios\/convenios\.php$/);
    await info().filter({ hasText: 'de 10 registros' }).waitFor();
    assert.equal(await rowWithKey(convenio).count(), 0);
  });

  test('as páginas carregaram tudo o que pediram, sem erro de script e sem sair para a internet', () => {
    // A missing kit script (javascript/colapsar.js, once left out when a page
    // had put its own script into the folder first) shows up here as a 404.
    assert.deepEqual(failures, []);
    assert.deepEqual(refused, []);
  });
});

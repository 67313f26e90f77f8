// Privacy and integrity of the generated demo site, over HTTP as a browser
// (or an attacker with a browser) speaks to it: who may read what, for each
// of the demo's four users; malformed keys; the security headers; a stale
// copy that must not overwrite another user's change; the whole key of a
// composite-key table; and a long clinical note typed in Chromium and read
// back whole. Everything runs against the site palomir-cli made and serves.
'use strict';

const { describe, before, after, test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');

const { chromium } = require('playwright-core');
const { keepOffline } = require('./offline');
const { DemoSite, sitePassword } = require('./demoSite');

const users = {
  admin: 'admin@vidaplena.example',
  recepcao: 'recepcao@vidaplena.example',
  medica: 'medica@vidaplena.example',
  estagiario: 'estagiario@vidaplena.example',
};

// One signed-in visitor: a cookie jar of its own, redirects not followed.
class Visitor {
  constructor(address) {
    this.address = address;
    this.cookies = new Map();
  }

  async request(method, relative, fields) {
    const url = new URL(relative, this.address);
    const options = { method, redirect: 'manual', headers: {} };
    if (this.cookies.size) options.headers.cookie = [...this.cookies].map(([k, v]) => `${k}=${v}`).join('; ');
    if (fields && method === 'GET') {
      for (const [k, v] of Object.entries(fields)) url.searchParams.set(k, v);
    } else if (fields) {
      options.body = new URLSearchParams(fields).toString();
      options.headers['content-type'] = 'application/x-www-form-urlencoded';
    }
    const response = await fetch(url, options);
    for (const cookie of response.headers.getSetCookie()) {
      const [pair] = cookie.split(';');
      const [name, ...value] = pair.split('=');
      this.cookies.set(name.trim(), value.join('='));
    }
    const text = await response.text();
    return { status: response.status, headers: response.headers, text, cookies: response.headers.getSetCookie() };
  }

  get(relative, query) {
    return this.request('GET', relative, query);
  }

  post(relative, fields) {
    return this.request('POST', relative, fields);
  }

  async signIn(email) {
    const answer = await this.post('/loginx.php', { email, senha: sitePassword });
    assert.equal(answer.status, 303, `entrada de ${email}: ${answer.text}`);
    return answer;
  }

  // The value of a form field of a page (first input/textarea named so).
  static field(html, name) {
    const input = html.match(new RegExp(`<input[^>]*name=['"]${name}['"][^>]*>`));
    if (input) {
      const value = input[0].match(/value=['"]([^'"]*)['"]/);
      return value ? decode(value[1]) : '';
    }
    const area = html.match(new RegExp(`<textarea[^>]*name="${name}"[^>]*>([\\s\\S]*?)</textarea>`));
    return area ? decode(area[1]) : null;
  }
}

function decode(text) {
  return text
    .replace(/&quot;/g, '"')
    .replace(/&#0?39;/g, "'")
    .replace(/&lt;/g, '<')
    .replace(/&gt;/g, '>')
    .replace(/&amp;/g, '&');
}

// The record keys of a listing data answer: the argument of the action column's buttons.
function keysOf(answer) {
  return JSON.parse(answer.text).data.map((row) => decode(row[0]).match(/\("([^"]+)"\)/)[1]);
}

describe('privacidade e integridade do site de demonstração', () => {
  const site = new DemoSite();
  const visitors = {};
  let patient; // a patient's key
  let dependant; // a dependant's key
  let attendanceItem; // an attendance item's key

  before(async () => {
    await site.make();
    await site.serve();
    for (const [name, email] of Object.entries(users)) {
      visitors[name] = new Visitor(site.address);
      await visitors[name].signIn(email);
    }
    const admin = visitors.admin;
    [patient] = keysOf(await admin.get('/cadastros/paciente/paciente_serv.php', { draw: 1, start: 0, length: 1 }));
    [dependant] = keysOf(await admin.get('/cadastros/dependentes/dependentes_serv.php', { draw: 1, start: 0, length: 1 }));
    const attendance = await admin.get('/cadastros/atendimentos/atendimentos_tela.php', { atitude: 1 });
    attendanceItem = attendance.text.match(/id=['"]x2_(\d+)['"]/)[1];
  });

  after(async () => {
    await site.stop();
  });

  // (user, request) -> answer. The rights come from the demo's ACESSOS rows
  // (share/demo/README.md): reception sees patients, dependants, agreements,
  // attendances; the physician attendances, notes, patients; the intern nothing.
  test('cada usuário lê só o que os seus direitos permitem', async () => {
    const listing = (page) => `/cadastros/${page}/${page}.php`;
    const serv = (page) => [`/cadastros/${page}/${page}_serv.php`, { draw: 1, start: 0, length: 5 }];
    const cases = [
      // listings (a page inside the site's layout)
      ['admin', listing('paciente'), 200],
      ['recepcao', listing('paciente'), 200],
      ['medica', listing('paciente'), 200],
      ['estagiario', listing('paciente'), 403],
      ['recepcao', listing('evolucao'), 403],
      ['medica', listing('evolucao'), 200],
      ['medica', listing('contas_receber'), 403],
      ['estagiario', listing('usuarios'), 403],
      // listing data (JSON)
      ['admin', serv('paciente'), 200],
      ['estagiario', serv('paciente'), 403],
      ['recepcao', serv('evolucao'), 403],
      ['medica', serv('evolucao'), 200],
      ['estagiario', serv('usuarios'), 403],
      // a record, and a new record (which needs the insert right)
      ['recepcao', ['/cadastros/paciente/paciente_tela.php', () => ({ atitude: patient })], 200],
      ['medica', ['/cadastros/paciente/paciente_tela.php', () => ({ atitude: patient })], 200],
      ['estagiario', ['/cadastros/paciente/paciente_tela.php', () => ({ atitude: patient })], 403],
      ['recepcao', ['/cadastros/paciente/paciente_tela.php', { atitude: 0 }], 200],
      ['medica', ['/cadastros/paciente/paciente_tela.php', { atitude: 0 }], 403],
      ['estagiario', ['/cadastros/paciente/paciente_tela.php', { atitude: 0 }], 403],
      // a detail row's JSON and a detail save
      ['medica', ['/cadastros/atendimentos/atendimento_itens_tela_js.php', () => ({ id: attendanceItem })], 200],
      ['estagiario', ['/cadastros/atendimentos/atendimento_itens_tela_js.php', () => ({ id: attendanceItem })], 403],
      // pictures and audit
      ['recepcao', ['/imagens.php', () => ({ campo: 'FOTO', tabela: 'DEPENDENTES', registro: dependant })], [200, 302]],
      ['medica', ['/imagens.php', () => ({ campo: 'FOTO', tabela: 'DEPENDENTES', registro: dependant })], 403],
      ['estagiario', ['/imagens.php', () => ({ campo: 'FOTO', tabela: 'DEPENDENTES', registro: dependant })], 403],
      ['estagiario', ['/auditoria.php', () => ({ id: patient, tabela: 'PACIENTE' })], 403],
      ['recepcao', ['/auditoria.php', () => ({ id: patient, tabela: 'PACIENTE' })], 200],
    ];
    const wrong = [];
    for (const [user, request, expected] of cases) {
      const [relative, query] = Array.isArray(request) ? request : [request, undefined];
      const answer = await visitors[user].get(relative, typeof query === 'function' ? query() : query);
      const allowed = Array.isArray(expected) ? expected : [expected];
      if (!allowed.includes(answer.status)) wrong.push(`${user} ${relative}: ${answer.status}, esperado ${expected}`);
      if (answer.status === 403 && relative.endsWith('_serv.php')) {
        assert.match(JSON.parse(answer.text).error, /Acesso negado/);
        assert.doesNotMatch(answer.text, /"data"/);
      }
      if (answer.status === 403 && relative.endsWith('.php') && !relative.includes('_serv') && !relative.includes('_js')
          && !relative.startsWith('/imagens')) {
        assert.match(answer.text, /kit-recusa/, `${user} ${relative}: a recusa vem dentro do layout do site`);
      }
    }
    assert.deepEqual(wrong, []);
  });

  test('a recusa não deixa rastro de visualização e o menu mostra só o permitido', async () => {
    await visitors.estagiario.get('/cadastros/paciente/paciente_tela.php', { atitude: patient });
    const audit = await visitors.admin.get('/auditoria.php', { id: patient, tabela: 'PACIENTE' });
    assert.equal(audit.status, 200);
    assert.doesNotMatch(audit.text, /Estagi/, 'o estagiário recusado não aparece como quem viu o registro');

    const menuOf = async (user) => (await visitors[user].get('/principal.php', { banner: 'N', sistema: 1 })).text;
    const intern = await menuOf('estagiario');
    assert.doesNotMatch(intern, /href="\/cadastros\/paciente\/paciente\.php"/);
    assert.doesNotMatch(intern, /href="\/cadastros\/usuarios\/usuarios\.php"/);
    const reception = await menuOf('recepcao');
    assert.match(reception, /href="\/cadastros\/paciente\/paciente\.php"/);
    assert.doesNotMatch(reception, /href="\/cadastros\/evolucao\/evolucao\.php"/);
    const admin = await menuOf('admin');
    assert.match(admin, /href="\/cadastros\/evolucao\/evolucao\.php"/);
    assert.match(admin, /href="\/cadastros\/usuarios\/usuarios\.php"/);
  });

  test('chaves malformadas ou inexistentes: 400 e 404, sem pilha do PHP', async () => {
    const admin = visitors.admin;
    const cases = [
      ['/cadastros/paciente/paciente_tela.php', { atitude: 'abc' }, 400],
      ['/cadastros/paciente/paciente_tela.php', { atitude: "1' OR '1'='1" }, 400],
      ['/cadastros/paciente/paciente_tela.php', { atitude: '99999999999999' }, 400],
      ['/cadastros/paciente/paciente_tela.php', { atitude: '999999999' }, 404],
      ['/cadastros/profissional_convenio/profissional_convenio_tela.php', { atitude: '1' }, 400],
      ['/cadastros/atendimentos/atendimento_itens_tela_js.php', { id: 'x' }, 400],
      ['/cadastros/atendimentos/atendimento_itens_tela_js.php', { id: '999999999' }, 404],
      ['/auditoria.php', { id: 'abc', tabela: 'PACIENTE' }, 400],
      ['/excluir.php', { id: '1-2-3', tabela: 'PROFISSIONAL_CONVENIO' }, 400],
    ];
    for (const [relative, query, expected] of cases) {
      const answer = await admin.get(relative, query);
      assert.equal(answer.status, expected, `${relative} ${JSON.stringify(query)}`);
      assert.doesNotMatch(answer.text, /Stack trace|Fatal error|Warning:|SQLSTATE|\.php on line/, relative);
    }
  });

  test('cabeçalhos: cookie de sessão protegido, política de conteúdo, sem X-Powered-By, saída por POST', async () => {
    const visitor = new Visitor(site.address);
    const login = await visitor.signIn(users.recepcao);
    const cookie = login.cookies.join('\n');
    assert.match(cookie, /HttpOnly/i);
    assert.match(cookie, /SameSite=Lax/i);
    for (const relative of ['/cadastros/paciente/paciente.php', '/cadastros/paciente/paciente_serv.php', '/principal.php']) {
      const answer = await visitor.get(relative);
      assert.equal(answer.headers.get('x-powered-by'), null, relative);
      assert.match(answer.headers.get('content-security-policy') || '', /frame-ancestors 'none'/, relative);
    }
    // A session id the server did not make is not taken (strict mode).
    const forged = new Visitor(site.address);
    forged.cookies.set('PHPSESSID', 'abcdefghijklmnopqrstuvwxyz012345');
    const answer = await forged.get('/principal.php');
    assert.equal(answer.status, 302);
    assert.ok(!forged.cookies.get('PHPSESSID') || forged.cookies.get('PHPSESSID') !== 'abcdefghijklmnopqrstuvwxyz012345');

    assert.equal((await visitor.get('/desconectar.php')).status, 405, 'sair por GET');
    assert.equal((await visitor.post('/desconectar.php', {})).status, 403, 'sair sem o token');
    assert.equal((await visitor.get('/principal.php')).status, 200, 'a sessão continua');
    const form = (await visitor.get('/principal.php')).text;
    const token = form.match(/name="Desconectar"[\s\S]*?name="csrf" value="([0-9a-f]{64})"/)[1];
    assert.equal((await visitor.post('/desconectar.php', { csrf: token })).status, 303);
    assert.equal((await visitor.get('/principal.php')).status, 302, 'depois de sair');
  });

  test('uma cópia antiga não sobrescreve a alteração de outro usuário', async () => {
    const page = '/cadastros/paciente/paciente_tela.php';
    const first = await visitors.admin.get(page, { atitude: patient });
    const second = await visitors.recepcao.get(page, { atitude: patient });
    const save = (visitor, form, nome) =>
      visitor.post('/cadastros/paciente/paciente_dados.php', {
        csrf: Visitor.field(form.text, 'csrf'),
        OPCAO: Visitor.field(form.text, 'OPCAO'),
        versao: Visitor.field(form.text, 'versao'),
        NOME: nome,
      });
    const saved = await save(visitors.admin, first, 'Paciente Alterado Primeiro');
    assert.equal(saved.status, 302, saved.text);
    const stale = await save(visitors.recepcao, second, 'Paciente Alterado Depois');
    assert.equal(stale.status, 409);
    assert.match(stale.text, /O registro foi alterado por outro usuário/);
    const now = await visitors.recepcao.get(page, { atitude: patient });
    assert.equal(Visitor.field(now.text, 'NOME'), 'Paciente Alterado Primeiro');
    // The fresh copy saves.
    const again = await save(visitors.recepcao, now, 'Paciente Alterado Depois');
    assert.equal(again.status, 302, again.text);
    assert.equal(Visitor.field((await visitors.admin.get(page, { atitude: patient })).text, 'NOME'), 'Paciente Alterado Depois');
  });

  test('a chave composta inteira: alterar e excluir um convênio de um profissional', async () => {
    const admin = visitors.admin;
    const servPage = '/cadastros/profissional_convenio/profissional_convenio_serv.php';
    const total = async () => JSON.parse((await admin.get(servPage, { draw: 1, start: 0, length: 1 })).text).recordsTotal;
    const keys = keysOf(await admin.get(servPage, { draw: 1, start: 0, length: 100 }));
    assert.ok(keys.every((key) => /^\d+-\d+$/.test(key)), keys.join(' '));
    const professional = keys[0].split('-')[0];
    const siblings = keys.filter((key) => key.split('-')[0] === professional);
    assert.ok(siblings.length >= 2, 'o profissional tem mais de um convênio');
    const [target, sibling] = siblings;
    const form = '/cadastros/profissional_convenio/profissional_convenio_tela.php';

    // Editing one agreement changes that one only.
    const before = await admin.get(form, { atitude: target });
    assert.equal(before.status, 200);
    const siblingValue = Visitor.field((await admin.get(form, { atitude: sibling })).text, 'VALORCONSULTA');
    const saved = await admin.post('/cadastros/profissional_convenio/profissional_convenio_dados.php', {
      csrf: Visitor.field(before.text, 'csrf'),
      OPCAO: target,
      versao: Visitor.field(before.text, 'versao'),
      VALORCONSULTA: '321.50',
    });
    assert.equal(saved.status, 302, saved.text);
    assert.match(saved.headers.get('location'), new RegExp(`atitude=${target}&sucesso=A`));
    // The form shows money as Brazilians write it (321,50).
    const shown = Visitor.field((await admin.get(form, { atitude: target })).text, 'VALORCONSULTA');
    assert.equal(Number(shown.replace(/\./g, '').replace(',', '.')), 321.5);
    assert.equal(Visitor.field((await admin.get(form, { atitude: sibling })).text, 'VALORCONSULTA'), siblingValue);

    // Deleting one agreement deletes that one only.
    const count = await total();
    const confirm = await admin.get('/excluir.php', { id: target, tabela: 'PROFISSIONAL_CONVENIO' });
    assert.equal(confirm.status, 200, confirm.text);
    const deleted = await admin.post('/excluir.php', {
      id: target,
      tabela: 'PROFISSIONAL_CONVENIO',
      csrf: Visitor.field(confirm.text, 'csrf'),
    });
    assert.equal(deleted.status, 303, deleted.text);
    assert.equal(await total(), count - 1);
    assert.equal((await admin.get(form, { atitude: target })).status, 404);
    assert.equal((await admin.get(form, { atitude: sibling })).status, 200);
    const audit = await admin.get('/auditoria.php', { id: target, tabela: 'PROFISSIONAL_CONVENIO', chaveprimaria: 'PROFISSIONAL,CONVENIO' });
    assert.equal(audit.status, 200);
    assert.match(audit.text, /Exclusão/);
  });

  test('uma evolução clínica de 2.000 caracteres é digitada, gravada e lida inteira', async () => {
    const browser = await chromium.launch({
      executablePath: '/usr/bin/chromium',
      args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking'],
    });
    try {
      const context = await browser.newContext({ locale: 'pt-BR', viewport: { width: 1366, height: 900 } });
      await keepOffline(context, site.address);
      const page = await context.newPage();
      page.setDefaultTimeout(20000);
      const violations = [];
      page.on('console', (message) => {
        if (/Content Security Policy/i.test(message.text())) violations.push(message.text());
      });
      await page.goto(new URL('/index.html', site.address).href);
      await page.fill('#email', users.medica);
      await page.fill('#senha', sitePassword);
      await Promise.all([page.waitForNavigation(), page.click('button[type=submit]')]);
      const note = Array.from({ length: 2000 }, (_, i) => 'Paciente estável, sem queixas. '[i % 30]).join('');
      await page.goto(new URL('/cadastros/evolucao/evolucao_tela.php?atitude=1', site.address).href);
      const area = page.locator('textarea#EVOLUCAO');
      const limit = await area.getAttribute('maxlength');
      assert.ok(limit === null || Number(limit) >= 2000, `maxlength ${limit}`);
      await area.fill('');
      await area.pressSequentially(note);
      await Promise.all([page.waitForNavigation(), page.click('#btnGravar')]);
      assert.match(page.url(), /sucesso=A/);
      await page.reload();
      assert.equal(await page.locator('textarea#EVOLUCAO').inputValue(), note);
      assert.deepEqual(violations, [], 'as páginas cumprem a própria política de conteúdo');
    } finally {
      await browser.close();
    }
  });
});

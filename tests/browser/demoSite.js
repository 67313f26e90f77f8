// The demo site made the way a user makes it: palomir-cli init, demo and build
// in a fresh temporary home, then `serve` on a free port of 127.0.0.1. The
// home (configuration, data, cache and the private Firebird root) lives in one
// temporary folder that stop() removes.
'use strict';

const { spawn, execFile } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { promisify } = require('node:util');

const run = promisify(execFile);

const sourceDir = process.env.PALOMIR_SOURCE_DIR || path.resolve(__dirname, '..', '..');
const binaryDir = process.env.PALOMIR_BINARY_DIR || path.join(sourceDir, 'build');
const program = path.join(binaryDir, 'app', 'palomir-cli');

const adminPassword = 'Administrador 1';
const sitePassword = 'Clinica-2025';
const siteUser = 'admin@vidaplena.example';

class DemoSite {
  constructor() {
    this.home = fs.mkdtempSync(path.join(os.tmpdir(), 'palomir-browser-'));
    const environment = { ...process.env };
    for (const name of ['PALOMIR_PASSWORD', 'PALOMIR_SITE_PASSWORD', 'PALOMIR_PHP', 'PALOMIR_FIREBIRD_ROOT']) delete environment[name];
    this.environment = {
      ...environment,
      XDG_CONFIG_HOME: path.join(this.home, 'config'),
      XDG_DATA_HOME: path.join(this.home, 'data'),
      XDG_CACHE_HOME: path.join(this.home, 'cache'),
    };
    this.repository = path.join(this.home, 'PROJETOS.FDB');
    this.server = null;
    this.serverLog = '';
  }

  async cli(args, extra = {}) {
    try {
      const { stdout } = await run(program, args, { env: { ...this.environment, ...extra }, maxBuffer: 16 << 20 });
      return stdout;
    } catch (error) {
      throw new Error(`palomir-cli ${args[0]} falhou (${error.code}):\n${error.stderr}`);
    }
  }

  signedIn() {
    return ['--repo', this.repository, '--password', adminPassword];
  }

  // init + demo + build; returns the project number.
  async make() {
    await this.cli(['init', '--repo', this.repository, '--admin-password', adminPassword]);
    const out = await this.cli(['demo', ...this.signedIn(), '--output', path.join(this.home, 'demo')], {
      PALOMIR_SITE_PASSWORD: sitePassword,
    });
    this.project = Number.parseInt(out.trim(), 10);
    if (!(this.project > 0)) throw new Error(`demo sem número de projeto: ${out}`);
    await this.cli(['build', ...this.signedIn(), '--project', String(this.project)]);
    return this.project;
  }

  // Starts `serve --port 0` and resolves with the address it prints.
  serve() {
    this.server = spawn(program, ['serve', ...this.signedIn(), '--project', String(this.project), '--port', '0'], {
      env: this.environment,
      stdio: ['ignore', 'pipe', 'pipe'],
    });
    this.server.stderr.on('data', (chunk) => {
      this.serverLog += chunk;
    });
    return new Promise((resolve, reject) => {
      let out = '';
      const failed = (why) => reject(new Error(`serve: ${why}\n${this.serverLog}`));
      const timer = setTimeout(() => failed('sem endereço em 60 s'), 60000);
      this.server.stdout.on('data', (chunk) => {
        out += chunk;
        const line = out.split('\n')[0];
        if (out.includes('\n')) {
          clearTimeout(timer);
          this.address = line.trim();
          resolve(this.address);
        }
      });
      this.server.on('exit', (code) => {
        clearTimeout(timer);
        if (!this.address) failed(`terminou com ${code}`);
      });
    });
  }

  async stop() {
    if (this.server && this.server.exitCode === null) {
      const ended = new Promise((resolve) => this.server.once('exit', resolve));
      this.server.kill('SIGTERM');
      const timer = setTimeout(() => this.server.kill('SIGKILL'), 20000);
      await ended;
      clearTimeout(timer);
    }
    fs.rmSync(this.home, { recursive: true, force: true });
  }
}

// The flags every browser test runs Chromium with (a fresh profile comes
// from Playwright itself).
const chromiumFlags = [
  '--no-sandbox',
  '--disable-gpu',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--no-first-run',
];

// Where the tests keep their screenshots and prints.
const artifacts = path.join(binaryDir, 'test-artifacts', 'browser');

// The demo script's rows are written as of 31/12/2025; palomir-cli demo
// moves every date by the days from then to the day it runs. demoDate gives
// the day a date of the script became (ISO in, ISO out); brDate writes it
// dd/mm/aaaa.
function demoDate(iso) {
  const now = new Date();
  const shift = Date.UTC(now.getFullYear(), now.getMonth(), now.getDate()) - Date.UTC(2025, 11, 31);
  return new Date(Date.parse(`${iso}T00:00:00Z`) + shift).toISOString().slice(0, 10);
}

function brDate(iso) {
  const [year, month, day] = iso.split('-');
  return `${day}/${month}/${year}`;
}

module.exports = { DemoSite, siteUser, sitePassword, chromiumFlags, artifacts, demoDate, brDate };

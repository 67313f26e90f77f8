<?php
// A throw-away application database for the tests: an embedded Firebird file in
// a temporary folder with the site tables and the test tables, opened in
// SuperClassic mode so that the test process and the PHP web server can share it.
final class KitDatabase
{
    private static ?string $pasta = null;
    private static ?PDO $pdo = null;

    public static function pasta(): string
    {
        if (self::$pasta === null) {
            self::$pasta = self::criarPasta();
            register_shutdown_function([self::class, 'remover']);
            self::prepararFirebird();
            self::criarBanco(self::$pasta . '/site.fdb');
        }
        return self::$pasta;
    }

    public static function arquivo(): string
    {
        return self::pasta() . '/site.fdb';
    }

    public static function pdo(): PDO
    {
        if (self::$pdo === null) {
            self::$pdo = new PDO('firebird:dbname=' . self::arquivo() . ';charset=UTF8', 'SYSDBA', '',
                [PDO::ATTR_ERRMODE => PDO::ERRMODE_EXCEPTION]);
        }
        return self::$pdo;
    }

    // A connection of its own: Firebird shows a connection what was committed
    // before its transaction began, and the driver keeps one transaction going,
    // so reading what another process wrote needs a new one.
    public static function nova(): PDO
    {
        return new PDO('firebird:dbname=' . self::arquivo() . ';charset=UTF8', 'SYSDBA', '', [PDO::ATTR_ERRMODE => PDO::ERRMODE_EXCEPTION]);
    }

    // Environment for other processes (the web server) that open the same file.
    public static function ambiente(): array
    {
        self::pasta();
        return ['FIREBIRD' => getenv('FIREBIRD'), 'FIREBIRD_LOCK' => getenv('FIREBIRD_LOCK')];
    }

    public static function remover(): void
    {
        self::$pdo = null;
        unset($GLOBALS['pdo']);
        if (self::$pasta !== null && is_dir(self::$pasta)) {
            exec('rm -rf ' . escapeshellarg(self::$pasta));
        }
        self::$pasta = null;
    }

    public static function criarPasta(): string
    {
        $pasta = sys_get_temp_dir() . '/kit-teste-' . bin2hex(random_bytes(6));
        mkdir($pasta, 0700, true);
        return $pasta;
    }

    // The embedded engine locks a database file for one process unless its
    // root configuration says SuperClassic: a private root with that setting,
    // linking everything else to the system's Firebird files. The root and the
    // lock folder outlive the test run (the engine still uses them while the
    // process ends), so they live in one fixed folder per user, made once.
    private static function prepararFirebird(): void
    {
        $base = sys_get_temp_dir() . '/palomir-kit-firebird-' . posix_getuid();
        $raiz = $base . '/root';
        if (!is_file($raiz . '/firebird.conf')) {
            $sistema = self::raizSistema();
            @mkdir($raiz, 0700, true);
            foreach (scandir($sistema) as $item) {
                if ($item !== '.' && $item !== '..' && $item !== 'firebird.conf' && !file_exists($raiz . '/' . $item)) {
                    symlink($sistema . '/' . $item, $raiz . '/' . $item);
                }
            }
            file_put_contents($raiz . '/firebird.conf.tmp', "ServerMode = SuperClassic\n");
            rename($raiz . '/firebird.conf.tmp', $raiz . '/firebird.conf');
        }
        @mkdir($base . '/lock', 0700, true);
        putenv('FIREBIRD=' . $raiz);
        putenv('FIREBIRD_LOCK=' . $base . '/lock');
    }

    private static function raizSistema(): string
    {
        foreach (glob('/usr/lib/*/firebird/3.0') ?: [] as $candidata) {
            if (is_dir($candidata . '/plugins')) {
                return $candidata;
            }
        }
        throw new RuntimeException('Firebird 3.0 não encontrado (pacote firebird3.0-server-core).');
    }

    private static function criarBanco(string $arquivo): void
    {
        $raizKit = dirname(__DIR__, 2);
        self::isql(null, "create database '" . $arquivo . "' user 'SYSDBA' default character set utf8;\n");
        self::isql($arquivo, null, $raizKit . '/sql/site_tables.sql');
        self::isql($arquivo, null, $raizKit . '/tests/fixtures/test_tables.sql');
    }

    private static function isql(?string $banco, ?string $entrada, ?string $script = null): void
    {
        $comando = ['isql-fb', '-q', '-b', '-ch', 'UTF8', '-user', 'SYSDBA'];
        if ($script !== null) {
            array_push($comando, '-i', $script);
        }
        if ($banco !== null) {
            $comando[] = $banco;
        }
        $processo = proc_open($comando, [0 => ['pipe', 'r'], 1 => ['pipe', 'w'], 2 => ['pipe', 'w']], $canais);
        fwrite($canais[0], $entrada ?? '');
        fclose($canais[0]);
        $saida = stream_get_contents($canais[1]) . stream_get_contents($canais[2]);
        if (proc_close($processo) !== 0) {
            throw new RuntimeException('isql-fb falhou: ' . $saida);
        }
    }
}

<?php
// Hash of a password for the USUARIOS.SENHA column of an ASP site:
// "$pbkdf2-sha256$<iterations>$<salt, base64>$<hash, base64>", the form the
// ASP kit (KitSenhaConfere in asp/funcoes.asp) checks. Classic ASP cannot
// check bcrypt or Argon2 hashes. The password is read from standard input,
// so it never shows in the process list:
//
//     printf '%s' 'a senha' | php kit/tools/senha_asp.php [iterations]

const ITERACOES_PADRAO = 20000;

$iteracoes = $argv[1] ?? ITERACOES_PADRAO;
if (!preg_match('/^\d{4,7}$/D', (string) $iteracoes) || (int) $iteracoes < 1000) {
    fwrite(STDERR, "uso: printf '%s' SENHA | php senha_asp.php [ITERACOES de 1000 a 9999999]\n");
    exit(2);
}
$senha = stream_get_contents(STDIN);
if ($senha === false || $senha === '') {
    fwrite(STDERR, "senha vazia\n");
    exit(2);
}
$sal = random_bytes(16);
$hash = hash_pbkdf2('sha256', $senha, $sal, (int) $iteracoes, 32, true);
echo '$pbkdf2-sha256$' . (int) $iteracoes . '$' . base64_encode($sal) . '$' . base64_encode($hash), "\n";

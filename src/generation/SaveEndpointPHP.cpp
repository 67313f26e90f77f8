/*
 * Generates, as lists of PHP source lines, a save endpoint that reads posted form values, inserts
 * a new row or updates only the changed columns of a stored one, and turns database failures into
 * user messages. The Options factories and savedFields() choose the table, key, suffix and fields;
 * the constructor stores them, and check() or namesAccepted() validates every identifier that is
 * spliced into SQL as raw text. The emitted pieces depend on each other: helpers() defines
 * `$avisar`, `$postado`, `$dataPostada`, `$ligado` and `$diferente`, which later pieces call.
 * valueLines() assigns the variables that camposLines() reads, and insertLines() and updateLines()
 * need `$campos` and the stamp variables from stampLines().
 */
#include "generation/SaveEndpointPHP.h"

#include "generation/GeneratedSqlNames.h"
#include "generation/PageSnapshot.h"
#include "generation/ListingColumns.h"
#include "generation/PhpNames.h"
#include "generation/PhpPageText.h"
#include "generation/ScriptLiteral.h"

#include <QRegularExpression>

namespace {

// Every repository name and message written into the generated code becomes a PHP literal through
// this one call to ScriptLiteral::php.
QString php(const QString &text)
{
    return ScriptLiteral::php(text);
}

// The field's CAMPO value as RepositoryRow::trimmed returns it; this one name is the SQL column,
// the base of the posted name and, through variable(), the PHP variable.
QString fieldName(const RepositoryRow &field)
{
    return field.trimmed(QStringLiteral("CAMPO"));
}

// The PHP variable is built by PhpNames::variable from the "vl" prefix and the field name;
// valueLines() assigns it and camposLines() reads it, so both must use this function.
QString variable(const RepositoryRow &field)
{
    return PhpNames::variable(QStringLiteral("vl"), fieldName(field));
}

// Exact, case-sensitive match against each listed kind; an empty list gives false. Example:
// oneOf("CEP", {"CPF", "CEP"}) fails on "CPF" and returns true on "CEP".
bool oneOf(const QString &kind, std::initializer_list<const char *> kinds)
{
    for (const char *k : kinds)
        if (kind == QLatin1String(k))
            return true;
    return false;
}

// Either spelling marks a password; valueLines() hashes it, and camposLines() saves it only when a
// new one was posted.
bool isPassword(const QString &kind)
{
    return oneOf(kind, {"SENHA", "PASSWORD"});
}

// The kinds whose control posts "cp" + the field's name.
bool postsWithPrefix(const QString &kind)
{
    // This list must match the kinds that valueLines() reads through postedCp; otherwise VEIO
    // would test a name the form never sends, and the field would never be updated.
    return oneOf(kind, {"LISTA", "SELECTPICKER", "LISTAPROC", "LISTAPROC2", "LISTAPAC", "COMBO", "RANGE", "SEXO",
                        "SEXO(M/F/A)"});
}

} // namespace

// Keeps the block's fields in their order and drops those a save must not write. The link column
// is dropped because insertLines() already binds it to `$MASTER`, and keeping it would name that
// column twice in the INSERT.
QList<RepositoryRow> SaveEndpointPHP::savedFields(const QList<RepositoryRow> &blockFields,
                                                  const QString &linkColumn)
{
    QList<RepositoryRow> fields;
    for (const RepositoryRow &field : blockFields) {
        const QString kind = ListingColumns::kind(field);
        // A field is skipped unless MARCADO1 is "S", and also when it is read-only or of kind
        // VIRTUAL, FOTO or INCLUDE.
        if (!field.is(QStringLiteral("MARCADO1"), QStringLiteral("S")) ||
            field.is(QStringLiteral("LEITURASOMENTE"), QStringLiteral("S")) ||
            kind == QLatin1String("VIRTUAL") || kind == QLatin1String("FOTO") ||
            kind == QLatin1String("INCLUDE"))
            continue;
        // What the form does not show is not posted: saving it would clear it.
        if (field.integer(QStringLiteral("LINHA")) >= 999 ||
            fieldName(field).toUpper() == QLatin1String("CAMPOHASH"))
            continue;
        // The comparison ignores case, so a linkColumn of "idmestre" drops the field "IDMESTRE".
        // An empty linkColumn, as on a record form, drops nothing.
        if (!linkColumn.isEmpty() && fieldName(field).compare(linkColumn, Qt::CaseInsensitive) == 0)
            continue;
        fields << field;
    }
    return fields;
}

// Names are not checked here; check() and namesAccepted() test the stored values.
SaveEndpointPHP::SaveEndpointPHP(const QList<RepositoryRow> &fields, const Options &options)
    : m_fields(fields), m_options(options)
{
}

// Keys come from keyColumns() and may be several. There is no suffix and no link column, so the
// posted names are the plain field names. MULTIEMPRESA comes from the block's row and SEMMENU from
// the page's row.
SaveEndpointPHP::Options SaveEndpointPHP::Options::forRecord(const PageSnapshot &page, const PageBlock &block,
                                                             bool viewStamp, bool debug)
{
    Options options;
    options.table = block.name();
    options.key = block.keyOrId();
    options.keys = block.keyColumns();
    options.viewStamp = viewStamp;
    options.multiCompany = block.row.is(QStringLiteral("MULTIEMPRESA"), QStringLiteral("S"));
    options.attendance = page.page.is(QStringLiteral("SEMMENU"), QStringLiteral("S"));
    options.debug = debug;
    return options;
}

// Only the single key is used, and n becomes the suffix, so field NOME of detail 2 posts as
// "NOME2". multiCompany and attendance keep their false defaults.
SaveEndpointPHP::Options SaveEndpointPHP::Options::forDetail(const PageBlock &detail, int n, bool viewStamp,
                                                             bool debug)
{
    Options options;
    options.table = detail.name();
    options.key = detail.keyOrId();
    options.keys = QStringList{options.key};
    options.suffix = QString::number(n);
    options.viewStamp = viewStamp;
    options.linkColumn = detail.linkColumn();
    options.debug = debug;
    return options;
}

// Uses a fresh GeneratedSqlNames for each call. refusal may be null, and it is left untouched when
// every name is valid.
bool SaveEndpointPHP::namesAccepted(QString *refusal) const
{
    GeneratedSqlNames names;
    check(names);
    if (!names.valid() && refusal)
        *refusal = names.message();
    return names.valid();
}

// Each identifier that later appears unquoted in SQL goes through require() with the label used in
// its message. The key is checked again if keys repeats it. Names written as fixed text by the
// generators, such as EMPRESACNPJ or the stamp columns, are not passed here.
void SaveEndpointPHP::check(GeneratedSqlNames &names) const
{
    names.require(m_options.table, QStringLiteral("tabela"));
    names.require(m_options.key, QStringLiteral("chave primária"));
    for (const QString &key : m_options.keys)
        names.require(key, QStringLiteral("chave primária"));
    if (!m_options.linkColumn.isEmpty())
        names.require(m_options.linkColumn, QStringLiteral("campo de ligação"));
    for (const RepositoryRow &field : m_fields)
        names.require(fieldName(field), QStringLiteral("campo"));
}

// Continues PhpPageText::sessionGuard() without its last line. ob_start() holds all output so a
// redirect can still be sent after the HTML head has been written. The description and charset are
// HTML-escaped. The list ends inside an open <?php block after the two includes, so the lines that
// follow are PHP code.
QStringList SaveEndpointPHP::prologue(const QString &title, const QString &description,
                                      const QString &charset)
{
    QStringList lines = PhpPageText::sessionGuard();
    lines.removeLast();
    lines << QStringLiteral(
                 "// A resposta fica guardada até o fim: o redirecionamento sai depois do cabeçalho HTML.")
          << QStringLiteral("ob_start();") << QStringLiteral("?>") << QStringLiteral("<!DOCTYPE html>")
          << QStringLiteral("<html lang=\"pt-BR\">") << QStringLiteral("<head>")
          << QStringLiteral("    <meta charset=\"%1\">").arg(PhpPageText::phpCharset(charset).toHtmlEscaped())
          << QStringLiteral("    <title>%1</title>").arg(title)
          << QStringLiteral("    <meta name=\"description\" content=\"%1\">").arg(description.toHtmlEscaped())
          << QStringLiteral("    <meta name=\"author\" content=\"%1\">").arg(PhpPageText::authorCredit())
          << QStringLiteral("    <link rel=\"stylesheet\" href=\"/bootstrap-5.1.3-dist/css/bootstrap.css\">")
          << QStringLiteral("    <script src=\"/bootstrap-5.1.3-dist/js/bootstrap.min.js\"></script>")
          << QStringLiteral("</head>") << QStringLiteral("<body>") << QStringLiteral("<?php")
          << PhpPageText::include(QStringLiteral("/conexao.php"))
          << PhpPageText::include(QStringLiteral("/funcoesbanco.php"));
    return lines;
}

// Closes the PHP block left open by prologue(), then the body and the document, and adds the
// signature.
QStringList SaveEndpointPHP::epilogue(const QString &versionText)
{
    return {QStringLiteral("?>"), QStringLiteral("</body>"), QStringLiteral("</html>"),
            PhpPageText::htmlSignature(versionText)};
}

// Defines closures rather than functions, so the endpoint's code reaches them through variables.
// `$avisar` hands the message to kit_responder_erro_gravacao, sets the status, prints an alert
// that goes back, closes the page and exits, so nothing after a refusal runs. The connection test
// that follows ensures every later statement has a PDO in `$pdo`.
QStringList SaveEndpointPHP::helpers() const
{
    // Worked values: `$ligado` treats ' n ', '0' and '' as off and 'S' as on. `$postado` gives
    // null for an absent or array value. `$diferente` compares 'DATA' values by their first 16
    // characters, so '2025-03-10 10:30:00' equals '2025-03-10 10:30'. 'INTEIRO' compares '007' and
    // '7' as equal, but '' and '0' as different. 'NUMERO' compares '1.50' and '1.5' as equal,
    // 'MEMO' ignores CR/LF differences, and 'HORA' keeps five characters. Any other kind compares
    // the string forms exactly.
    return {
        QStringLiteral("// Mensagem ao usuário: o formulário que pediu JSON a mostra junto do campo; sem "
                       "script, um alerta, e o navegador volta à página anterior."),
        QStringLiteral("$avisar = static function (string $mensagem, int $status = 200, ?string $campo = null): void "
                       "{"),
        QStringLiteral("    kit_responder_erro_gravacao($mensagem, $status, $campo);"),
        QStringLiteral("    http_response_code($status);"),
        QStringLiteral("    echo '<script>alert(' . json_encode($mensagem, JSON_HEX_TAG | JSON_HEX_AMP | "
                       "JSON_HEX_APOS | "
                       "JSON_HEX_QUOT | JSON_UNESCAPED_UNICODE | JSON_INVALID_UTF8_SUBSTITUTE) . '); "
                       "window.history.back();</script>';"),
        QStringLiteral("    echo '</body></html>';"),
        QStringLiteral("    exit;"),
        QStringLiteral("};"),
        QStringLiteral("if (!isset($pdo) || !($pdo instanceof PDO)) {"),
        QStringLiteral("    $avisar('Erro no banco de dados: sem conexão.', 500);"),
        QStringLiteral("}"),
        QStringLiteral("// Um interruptor está ligado para todo valor gravado que não seja vazio, N ou 0 (como o "
                       "formulário o mostra)."),
        QStringLiteral("$ligado = static function ($valor): bool {"),
        QStringLiteral("    return !in_array(strtoupper(trim((string) $valor)), ['', 'N', '0', 'NULL'], true);"),
        QStringLiteral("};"),
        QStringLiteral("// Um valor postado: null quando não veio (ou não é texto)."),
        QStringLiteral("$postado = static function (string $nome): ?string {"),
        QStringLiteral(
            "    return (isset($_POST[$nome]) && is_string($_POST[$nome])) ? $_POST[$nome] : null;"),
        QStringLiteral("};"),
        QStringLiteral("// Uma data postada como o banco a lê; um texto que não é data segue como veio (o "
                       "banco o recusa)."),
        QStringLiteral("$dataPostada = static function (?string $valor): ?string {"),
        QStringLiteral("    if ($valor === null || trim($valor) === '') {"),
        QStringLiteral("        return null;"),
        QStringLiteral("    }"),
        QStringLiteral("    $data = ConverterDataBanco3($valor);"),
        QStringLiteral("    return $data === '' ? trim($valor) : $data;"),
        QStringLiteral("};"),
        QStringLiteral(
            "// Se o valor novo difere do gravado, pelo tipo do campo (10:30:00 e 10:30 são iguais)."),
        QStringLiteral("$diferente = static function (string $tipo, $gravado, $novo): bool {"),
        QStringLiteral("    $texto = static function ($v): string {"),
        QStringLiteral("        return $v === null ? '' : trim((string) $v);"),
        QStringLiteral("    };"),
        QStringLiteral("    switch ($tipo) {"),
        QStringLiteral("        case 'DATA':"),
        QStringLiteral(
            "            return substr($texto($gravado), 0, 16) !== substr($texto($novo), 0, 16);"),
        QStringLiteral("        case 'TIMESTAMP':"),
        QStringLiteral("            $a = $texto($gravado) === '' ? 0 : (int) strtotime($texto($gravado));"),
        QStringLiteral("            $b = $texto($novo) === '' ? 0 : (int) strtotime($texto($novo));"),
        QStringLiteral("            return $a !== $b;"),
        QStringLiteral("        case 'LISTA':"),
        QStringLiteral("        case 'INTEIRO':"),
        QStringLiteral("            if (($texto($gravado) === '') !== ($texto($novo) === '')) {"),
        QStringLiteral("                return true;"),
        QStringLiteral("            }"),
        QStringLiteral("            return (int) $texto($gravado) !== (int) $texto($novo);"),
        QStringLiteral("        case 'NUMERO':"),
        QStringLiteral("        case 'DINHEIRO':"),
        QStringLiteral("            if (is_numeric($texto($gravado)) && is_numeric($texto($novo))) {"),
        QStringLiteral("                return (float) $texto($gravado) != (float) $texto($novo);"),
        QStringLiteral("            }"),
        QStringLiteral("            return $texto($gravado) !== $texto($novo);"),
        QStringLiteral("        case 'MEMO':"),
        QStringLiteral("            $linhas = static function ($v): string {"),
        QStringLiteral(
            "                return trim(str_replace([\"\\r\\n\", \"\\r\"], \"\\n\", (string) $v));"),
        QStringLiteral("            };"),
        QStringLiteral("            return $linhas($gravado) !== $linhas($novo);"),
        QStringLiteral("        case 'HORA':"),
        QStringLiteral("            $hora = static function ($v) use ($texto): string {"),
        QStringLiteral("                return strlen($texto($v)) >= 5 ? substr($texto($v), 0, 5) : '';"),
        QStringLiteral("            };"),
        QStringLiteral("            return $hora($gravado) !== $hora($novo);"),
        QStringLiteral("    }"),
        QStringLiteral("    return ($gravado === null ? 'null' : (string) $gravado) !== ($novo === null ? "
                       "'null' : (string) "
                       "$novo);"),
        QStringLiteral("};"),
    };
}

// The token comes from the posted csrf field or the X-CSRF-Token header. hash_equals compares it
// in constant time. A non-POST request, a non-string token, or a missing or non-string session
// token is refused with 403 before any value is read. It calls `$avisar`, so it must follow
// helpers().
QStringList SaveEndpointPHP::tokenCheck()
{
    return {
        QStringLiteral("// Só grava um POST que traz o token desta sessão."),
        QStringLiteral("$token = $_POST['csrf'] ?? ($_SERVER['HTTP_X_CSRF_TOKEN'] ?? '');"),
        QStringLiteral("if (($_SERVER['REQUEST_METHOD'] ?? '') !== 'POST' || !is_string($token) || "
                       "empty($_SESSION['CSRF'])"),
        QStringLiteral("    || !is_string($_SESSION['CSRF']) || !hash_equals($_SESSION['CSRF'], $token)) {"),
        QStringLiteral("    $avisar('Requisição inválida: recarregue a página e tente novamente.', 403);"),
        QStringLiteral("}"),
    };
}

// `$acesso` is set before rotina.php is included, and the test then reads `$rowAcessoIncluir` or
// `$rowAcessoAlterar`. isNew is spliced raw inside parentheses as a PHP expression. Any right
// other than exactly 'S' refuses with 403.
QStringList SaveEndpointPHP::rightsCheck(const QString &acesso, const QString &isNew)
{
    return {
        QStringLiteral("$acesso = %1;").arg(php(acesso)),
        QStringLiteral("include $_SERVER['DOCUMENT_ROOT'] . \"/rotina.php\";"),
        QStringLiteral("if ((%1) ? $rowAcessoIncluir !== 'S' : $rowAcessoAlterar !== 'S') {").arg(isNew),
        QStringLiteral(
            "    $avisar('Acesso negado: você não tem permissão para gravar este registro.', 403);"),
        QStringLiteral("}"),
    };
}

// Emits one commented block per field, turning the posted text into the value to bind, where null
// means SQL NULL. Example: an ONOFF field with VALORPOPUP "Sim" yields 'S' when something
// non-blank was posted and null otherwise. Without VALORPOPUP it yields 'S' or 'N'.
QStringList SaveEndpointPHP::valueLines() const
{
    QStringList lines;
    for (const RepositoryRow &field : m_fields) {
        const QString name = fieldName(field);
        const QString kind = ListingColumns::kind(field);
        const QString var = variable(field);
        // With field COR and suffix "2", the plain name is "COR2" and the prefixed one "cpCOR2".
        const QString posted = QStringLiteral("$postado(%1)").arg(php(name + m_options.suffix));
        const QString postedCp =
            QStringLiteral("$postado(%1)").arg(php(QStringLiteral("cp") + name + m_options.suffix));
        const bool required = field.is(QStringLiteral("OBRIGATORIO"), QStringLiteral("S"));
        lines << QStringLiteral("// ") + name;
        if (kind == QLatin1String("ONOFF")) {
            const QString letters = field.trimmed(QStringLiteral("VALORPOPUP"));
            lines << (letters.isEmpty()
                          ? QStringLiteral("%1 = (trim((string) %2) !== '') ? 'S' : 'N';").arg(var, posted)
                          : QStringLiteral("%1 = (trim((string) %2) !== '') ? %3 : null;")
                                .arg(var, posted, php(letters.left(1))));
        } else if (oneOf(kind, {"TELEFONE", "TELEFONEFIXO", "CPF", "CNPJ", "CEP"})) {
            // The posted text goes through remover_simbolos; a result of '' is stored as NULL.
            lines << QStringLiteral("%1 = remover_simbolos((string) %2);").arg(var, posted)
                  << QStringLiteral("%1 = (%1 === '') ? null : %1;").arg(var);
        } else if (oneOf(kind, {"LISTA", "SELECTPICKER", "LISTAPROC", "LISTAPROC2", "LISTAPAC"})) {
            // An empty choice is no key at all.
            lines << QStringLiteral("%1 = %2;").arg(var, postedCp)
                  << QStringLiteral("%1 = (%1 === null || trim(%1) === '') ? null : trim(%1);").arg(var);
        } else if (kind == QLatin1String("COMBO")) {
            // A required combo keeps '' as a value, and the cast turns an absent value into '' as
            // well. An optional one stores NULL for either.
            lines << QStringLiteral("%1 = %2;").arg(var, postedCp);
            if (!required)
                lines << QStringLiteral("%1 = (%1 === null || %1 === '') ? null : %1;").arg(var);
            else
                lines << QStringLiteral("%1 = (string) %1;").arg(var);
        } else if (kind == QLatin1String("RANGE") || kind == QLatin1String("SEXO") ||
                   kind == QLatin1String("SEXO(M/F/A)")) {
            // No trim here, so a blank but non-empty choice is kept as posted.
            lines << QStringLiteral("%1 = %2;").arg(var, postedCp)
                  << QStringLiteral("%1 = (%1 === null || %1 === '') ? null : %1;").arg(var);
        } else if (kind == QLatin1String("TIMESTAMP")) {
            // "10/03/2025 10:15" as the form writes it (or 2025-03-10T10:15).
            lines << QStringLiteral("%1 = kit_data_hora_postada(%2);").arg(var, posted);
        } else if (kind == QLatin1String("DATA")) {
            // `$dataPostada` gives null for blank input and passes text that is not a date through
            // trimmed.
            lines << QStringLiteral("%1 = $dataPostada(%2);").arg(var, posted);
        } else if (kind == QLatin1String("NUMERO")) {
            // "1.234,56" as the form writes it.
            lines << QStringLiteral("%1 = kit_numero_postado(%2);").arg(var, posted)
                  << QStringLiteral("%1 = (%1 === null) ? null : ((%1 === '') ? '0' : %1);").arg(var);
        } else if (kind == QLatin1String("DINHEIRO")) {
            // Unlike NUMERO, where '' becomes '0' and only null stays NULL, an optional amount
            // stores NULL for both, and a required one casts null to ''.
            lines << QStringLiteral("%1 = kit_numero_postado(%2);").arg(var, posted)
                  << (required ? QStringLiteral("%1 = (string) %1;").arg(var)
                               : QStringLiteral("%1 = (%1 === null || %1 === '') ? null : %1;").arg(var));
        } else if (isPassword(kind)) {
            // Stored one-way; an empty password keeps the stored one.
            lines << QStringLiteral("%1 = %2;").arg(var, posted)
                  << QStringLiteral(
                         "%1 = (%1 === null || %1 === '') ? null : password_hash(%1, PASSWORD_DEFAULT);")
                         .arg(var);
        } else if (required) {
            // A required plain field is never NULL: an absent value becomes ''.
            lines << QStringLiteral("%1 = (string) %2;").arg(var, posted);
        } else {
            // An optional plain field stores NULL only for an absent or exactly empty value; '  '
            // is kept.
            lines << QStringLiteral("%1 = %2;").arg(var, posted)
                  << QStringLiteral("%1 = (%1 === null || %1 === '') ? null : %1;").arg(var);
        }
    }
    return lines;
}

// Builds the PHP array `$campos`, in which each entry carries the column NOME, the PHP expression
// VALOR, the comparison kind TIPO and the PHP test VEIO. The session-fed ATENDIMENTO and
// EMPRESACNPJ go first with VEIO false, so an update skips them and only an insert writes them.
// The present list removes duplicates case-insensitively, and the first occurrence wins.
QStringList SaveEndpointPHP::camposLines() const
{
    // VEIO: whether the form sent the field; a change never touches a column
    // the form did not send (disabled, hidden by the layout).
    auto entry = [](const QString &name, const QString &value, const QString &kind, bool onInsert,
                    const QString &posted) {
        // Padding to 45 characters lines up the VALOR columns; leftJustified does not cut a longer
        // name.
        QString line = QStringLiteral("    ['NOME' => %1,").arg(php(name)).leftJustified(45);
        line += QStringLiteral(" 'VALOR' => %1, 'TIPO' => %2, 'VEIO' => %3").arg(value, php(kind), posted);
        // Only a row whose INCLUIR is "N" gets INCLUIR false, and insertLines() skips such
        // entries.
        if (!onInsert)
            line += QStringLiteral(", 'INCLUIR' => false");
        return line + QStringLiteral("],");
    };
    // VEIO tests the same posted name that valueLines() read, including the "cp" prefix and the
    // suffix.
    auto posted = [this](const RepositoryRow &field) {
        const QString kind = ListingColumns::kind(field);
        return QStringLiteral("$postado(%1) !== null")
            .arg(php((postsWithPrefix(kind) ? QStringLiteral("cp") : QString()) + fieldName(field) +
                     m_options.suffix));
    };
    QStringList lines{QStringLiteral("$campos = [")};
    QStringList present;
    if (m_options.attendance) {
        lines << entry(QStringLiteral("ATENDIMENTO"), QStringLiteral("$vlATENDIMENTO"),
                       QStringLiteral("SELECTPICKER"), true, QStringLiteral("false"));
        present << QStringLiteral("ATENDIMENTO");
    }
    if (m_options.multiCompany) {
        lines << entry(QStringLiteral("EMPRESACNPJ"), QStringLiteral("(string) ($_SESSION['CNPJ'] ?? '')"),
                       QStringLiteral("TEXTO"), true, QStringLiteral("false"));
        present << QStringLiteral("EMPRESACNPJ");
    }
    // Password entries are emitted after the array closes, each appended only when its variable is
    // non-null, with VEIO true. An empty password therefore never overwrites the stored one.
    // trimmed().chopped(1) turns "    [...]," into "[...]" before the ';' is added.
    QStringList passwords;
    for (const RepositoryRow &field : m_fields) {
        const QString name = fieldName(field);
        if (present.contains(name.toUpper()))
            continue;
        present << name.toUpper();
        QString kind = ListingColumns::kind(field);
        // The detail's interaction time is compared as a time stamp.
        if (!m_options.suffix.isEmpty() && name.toUpper() == QLatin1String("DATA_INTERACAO"))
            kind = QStringLiteral("TIMESTAMP");
        // A field is included on insert unless its row says INCLUIR = "N".
        const bool onInsert = !field.is(QStringLiteral("INCLUIR"), QStringLiteral("N"));
        if (isPassword(kind)) {
            passwords << QStringLiteral("if (%1 !== null) {").arg(variable(field))
                      << QStringLiteral("    $campos[] = ") +
                             entry(name, variable(field), kind, onInsert, QStringLiteral("true")).trimmed().chopped(1) +
                             u';'
                      << QStringLiteral("}");
            continue;
        }
        lines << entry(name, variable(field), kind, onInsert, posted(field));
    }
    // The conditional password appends must follow "];" because they add to the finished array.
    lines << QStringLiteral("];") << passwords;
    return lines;
}

// The user id is cast to int. The version and IP from the session are cut to 20 and 45 characters,
// and a missing value becomes ''.
QStringList SaveEndpointPHP::stampLines()
{
    return {
        QStringLiteral("$usuario = (int) $_SESSION['IDUSUARIO'];"),
        QStringLiteral("$datauser = date('Y-m-d H:i:s');"),
        QStringLiteral("$versao = substr((string) ($_SESSION['VERSAO'] ?? ''), 0, 20);"),
        QStringLiteral("$ip = substr((string) ($_SESSION['IP'] ?? ''), 0, 45);"),
    };
}

// Returns one string with '\n' between statements, each statement prefixed by indent, and callers
// split it into list lines. In debug mode it only prints the escaped SQL and values, so `$res`
// never exists.
QString SaveEndpointPHP::execute(const QString &indent) const
{
    if (m_options.debug)
        return indent +
               QStringLiteral("echo htmlspecialchars($sql) . '<br>' . htmlspecialchars(json_encode($valores, "
                              "JSON_UNESCAPED_UNICODE | JSON_INVALID_UTF8_SUBSTITUTE)) . '<br>';");
    // The listings of the table count it again after the change.
    return indent + QStringLiteral("$res = $pdo->prepare($sql);\n") + indent +
           QStringLiteral("$res->execute($valores);\n") + indent +
           QStringLiteral("kit_grade_esquecer_total(%1);").arg(php(m_options.table));
}

// Binds the link column to `$MASTER` first, then every `$campos` entry not marked INCLUIR false,
// then the four creation stamps. Example: link IDPAI and fields NOME and VALOR give 7 names and 7
// '?' placeholders. RETURNING gives back the key columns.
QStringList SaveEndpointPHP::insertLines() const
{
    QStringList names;
    QStringList values;
    if (!m_options.linkColumn.isEmpty()) {
        names << php(m_options.linkColumn);
        values << QStringLiteral("$MASTER");
    }
    QStringList lines{
        QStringLiteral("    $nomes = [%1];").arg(names.join(QStringLiteral(", "))),
        QStringLiteral("    $valores = [%1];").arg(values.join(QStringLiteral(", "))),
        QStringLiteral("    foreach ($campos as $campo) {"),
        QStringLiteral("        if (($campo['INCLUIR'] ?? true) === false) {"),
        QStringLiteral("            continue;"),
        QStringLiteral("        }"),
        QStringLiteral("        $nomes[] = $campo['NOME'];"),
        QStringLiteral("        $valores[] = $campo['VALOR'];"),
        QStringLiteral("    }"),
        QStringLiteral("    $nomes = array_merge($nomes, ['USER1', 'DATAUSER1', 'VERSAO1', 'IP1']);"),
        QStringLiteral("    $valores = array_merge($valores, [$usuario, $datauser, $versao, $ip]);"),
        QStringLiteral("    $sql = %1 . implode(', ', $nomes) . ') VALUES (' . implode(', ', array_fill(0, "
                       "count($nomes), "
                       "'?')) . %2;")
            .arg(php(QStringLiteral("INSERT INTO ") + m_options.table + QStringLiteral(" (")),
                 php(QStringLiteral(" ) RETURNING ") + m_options.keys.join(QStringLiteral(", ")))),
    };
    // The split keeps each generated statement as its own list entry.
    lines << execute(QStringLiteral("    ")).split(u'\n');
    // In debug mode nothing ran, so the new key is left empty.
    if (m_options.debug)
        lines << QStringLiteral("    $novaChave = '';");
    else
        // A composite key travels as its values joined by "-".
        lines << QStringLiteral("    $novaChave = implode('-', $res->fetch(PDO::FETCH_NUM) ?: []);")
              << QStringLiteral("    $res->closeCursor();");
    return lines;
}

// First reads the stored row with the same WHERE as the update. A row hidden by the link column or
// the company check answers 404 like a missing one. The version check runs only when `versao` was
// posted non-empty. Upper-casing the row's keys lets strtoupper(NOME) find each column whatever
// case the driver returns.
QStringList SaveEndpointPHP::updateLines(const QString &keyValues) const
{
    // The whole key: a composite key names one record only with all its columns.
    QStringList conditions;
    // The order of the conditions follows Options::keys, which keyValues must match. Example: keys
    // ID_A and ID_B give " WHERE ID_A = ? AND ID_B = ?".
    for (const QString &key : m_options.keys)
        conditions << key + QStringLiteral(" = ?");
    QString where = QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    QStringList extra;
    if (!m_options.linkColumn.isEmpty()) {
        // A child is changed only through its own master.
        where += QStringLiteral(" AND ") + m_options.linkColumn + QStringLiteral(" = ?");
        extra << QStringLiteral("$MASTER");
    }
    if (m_options.multiCompany) {
        // A record of another company is neither read nor changed.
        where += QStringLiteral(" AND EMPRESACNPJ = ?");
        extra << QStringLiteral("(string) ($_SESSION['CNPJ'] ?? '')");
    }
    // The same value expression serves the SELECT and ends the UPDATE's values, matching the
    // placeholder order of changed columns, stamps, then WHERE. Example: keyValues "[$id]" with a
    // link column becomes "array_merge([$id], [$MASTER])".
    const QString whereValues =
        extra.isEmpty() ? keyValues
                        : QStringLiteral("array_merge(%1, [%2])").arg(keyValues, extra.join(QStringLiteral(", ")));
    // The change stamps are always written; viewStamp adds four more columns bound to the same
    // four values.
    QStringList stamp{QStringLiteral("'USER2 = ?'"), QStringLiteral("'DATAUSER2 = ?'"),
                      QStringLiteral("'VERSAO2 = ?'"), QStringLiteral("'IP2 = ?'")};
    QString stampValues = QStringLiteral("$usuario, $datauser, $versao, $ip");
    if (m_options.viewStamp) {
        stamp << QStringLiteral("'USERVISUALIZADOR = ?'") << QStringLiteral("'DATAVISUALIZADOR = ?'")
              << QStringLiteral("'VERSAO3 = ?'") << QStringLiteral("'IP3 = ?'");
        stampValues += QStringLiteral(", $usuario, $datauser, $versao, $ip");
    }
    QStringList lines{
        QStringLiteral("    $atual = $pdo->prepare(%1);")
            .arg(php(QStringLiteral("SELECT * FROM ") + m_options.table + where)),
        QStringLiteral("    $atual->execute(%1);").arg(whereValues),
        QStringLiteral("    $linha = $atual->fetch(PDO::FETCH_ASSOC);"),
        QStringLiteral("    $atual->closeCursor();"),
        QStringLiteral("    if ($linha === false) {"),
        QStringLiteral("        $avisar('Registro não encontrado.', 404);"),
        QStringLiteral("    }"),
        QStringLiteral("    // A cópia que o usuário editou deve ser a que está gravada: outra gravação no meio"),
        QStringLiteral("    // seria perdida."),
        QStringLiteral("    $versaoLida = $postado('versao');"),
        QStringLiteral("    if ($versaoLida !== null && $versaoLida !== '' && !hash_equals(kit_versao_registro($linha), "
                       "$versaoLida)) {"),
        QStringLiteral("        $avisar('O registro foi alterado por outro usuário enquanto você o editava. Nada foi "
                       "gravado: abra o registro de novo para ver a versão atual.', 409);"),
        QStringLiteral("    }"),
        QStringLiteral("    $linha = array_change_key_case($linha, CASE_UPPER);"),
        QStringLiteral("    // Só os campos que o formulário enviou e que mudaram são gravados."),
        QStringLiteral("    $atribuicoes = [];"),
        QStringLiteral("    $valores = [];"),
        QStringLiteral("    foreach ($campos as $campo) {"),
    };
    // The company column never enters the SET list, so a record cannot move to another company.
    if (m_options.multiCompany)
        lines << QStringLiteral("        if ($campo['NOME'] === 'EMPRESACNPJ') {")
              << QStringLiteral("            continue;") << QStringLiteral("        }");
    // Fields the form did not send are skipped. ONOFF values are compared by on/off state, so a
    // stored 'N' and a new null count as unchanged; every other kind goes through `$diferente`.
    lines << QStringLiteral("        if (($campo['VEIO'] ?? true) === false) {")
          << QStringLiteral("            continue;") << QStringLiteral("        }")
          << QStringLiteral("        $gravado = $linha[strtoupper($campo['NOME'])] ?? null;")
          << QStringLiteral("        $mudou = ($campo['TIPO'] === 'ONOFF')")
          << QStringLiteral("            ? $ligado($gravado) !== $ligado($campo['VALOR'])")
          << QStringLiteral("            : $diferente($campo['TIPO'], $gravado, $campo['VALOR']);")
          << QStringLiteral("        if ($mudou) {")
          << QStringLiteral("            $atribuicoes[] = $campo['NOME'] . ' = ?';")
          << QStringLiteral("            $valores[] = $campo['VALOR'];") << QStringLiteral("        }")
          << QStringLiteral("    }") << QStringLiteral("    if ($atribuicoes !== []) {");
    // This is reached only when some column changed; otherwise no UPDATE runs and the stamps keep
    // their old values.
    lines
        << QStringLiteral("        $atribuicoes = array_merge($atribuicoes, [%1]);")
               .arg(stamp.join(QStringLiteral(", ")))
        << QStringLiteral("        $valores = array_merge($valores, [%1], %2);").arg(stampValues, whereValues)
        << QStringLiteral("        $sql = %1 . implode(', ', $atribuicoes) . %2;")
               .arg(php(QStringLiteral("UPDATE ") + m_options.table + QStringLiteral(" set ")), php(where));
    // The closing brace ends the "if ($atribuicoes !== [])" block.
    lines << execute(QStringLiteral("        ")).split(u'\n') << QStringLiteral("    }");
    return lines;
}

// A blank or whitespace title gives the generic sentence. The trailing space separates it from the
// text that handleFirebirdException appends.
QString SaveEndpointPHP::unexpectedErrorText(const QString &title)
{
    const QString what = title.trimmed();
    return what.isEmpty() ? QStringLiteral("Não foi possível gravar o registro. ")
                          : QStringLiteral("Não foi possível gravar o registro de ") + what + QStringLiteral(". ");
}

// The emitted lines read `$e`, so they must sit inside a catch that binds it. Exceptions are
// tested in list order and the first match wins. Each name is regex-escaped and framed by \b, and
// each message gets a trailing space.
QStringList SaveEndpointPHP::exceptionLines(const QList<TriggerExceptions::Exception> &exceptions,
                                            const QString &title)
{
    // A trigger's refusal is the user's data (422); anything else is the
    // server's failure (500), told with the page's own title and a plain
    // message; the database's text went to the log.
    QStringList lines{QStringLiteral("    $erro = $e->getMessage();"),
                      QStringLiteral("    $statusErro = 422;")};
    // The keyword becomes "} elseif" after the first test, which closes the previous branch.
    QString keyword = QStringLiteral("if");
    for (const TriggerExceptions::Exception &exception : exceptions) {
        // A whole-word match: E_VALOR must not answer for E_VALOR_NEGATIVO.
        lines << QStringLiteral("    %1 (preg_match(%2, $erro)) {")
                     .arg(keyword, php(QStringLiteral("/\\b") + QRegularExpression::escape(exception.name) +
                                       QStringLiteral("\\b/")))
              << QStringLiteral("        $mensagemErro = %1;").arg(php(exception.message + u' '));
        keyword = QStringLiteral("} elseif");
    }
    const QStringList fallback{
        QStringLiteral("$mensagemErro = %1 . handleFirebirdException($e);").arg(php(unexpectedErrorText(title))),
        QStringLiteral("$statusErro = 500;")};
    // With no trigger exceptions, the fallback runs unconditionally with status 500.
    if (exceptions.isEmpty()) {
        for (const QString &line : fallback)
            lines << QStringLiteral("    ") + line;
    } else {
        // The else branch catches any message that no trigger name matched.
        lines << QStringLiteral("    } else {");
        for (const QString &line : fallback)
            lines << QStringLiteral("        ") + line;
        lines << QStringLiteral("    }");
    }
    return lines;
}

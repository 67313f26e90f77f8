/*
 * Derives a field row's defaults from its column name and type code for several builders. Small
 * matchers (exact lists, case rules, prefixes) are combined into ordered NameRule lists, and
 * applyFirst runs only the first rule that matches, so the order of a list settles overlapping
 * names. Type, name, image and foreign-key rules write straight into the FieldRow, overwriting
 * earlier values, so the caller's order of calls decides the result. A write the row set refuses
 * throws from FieldRow::set and stops the rest of that rule. The stamp-column tests, title and
 * textWidth only compute a value.
 */
#include "design/FieldRules.h"

#include "design/FieldRow.h"
#include "platform/FieldTypeCode.h"

#include <QStringList>

#include <algorithm>
#include <functional>
#include <initializer_list>

namespace FieldRules {

namespace {

// The flag values written into the yes/no columns.
const QString yes = QStringLiteral("S");
const QString no = QStringLiteral("N");

// A linear scan; cs sets the case rule, insensitive for isAuditColumn and sensitive for
// isRecordedAuditColumn.
bool isOneOf(const QString &text, std::initializer_list<const char *> names, Qt::CaseSensitivity cs)
{
    for (const char *name : names) {
        if (text.compare(QLatin1String(name), cs) == 0)
            return true;
    }
    return false;
}

QStringList namesOf(std::initializer_list<const char *> names)
{
    QStringList list;
    for (const char *name : names)
        list << QLatin1String(name);
    return list;
}

// A case-sensitive prefix test; an empty prefix list never matches.
bool beginsWith(const QString &campo, const QStringList &prefixes)
{
    for (const QString &p : prefixes) {
        if (campo.startsWith(p))
            return true;
    }
    return false;
}

// Both FOTOGRAFIA and FIGURA_1 count as picture names.
const QStringList imagePrefixes = namesOf({"FOTO", "FIGURA"});

struct NameRule
{
    // Tests the CAMPO text; apply then writes the row.
    std::function<bool(const QString &campo)> matches;
    std::function<void(FieldRow &row)> apply;
};

// Applies the first rule that matches CAMPO; none when nothing matches.
void applyFirst(FieldRow &row, const QList<NameRule> &rules)
{
    const QString campo = row.campo();
    for (const NameRule &rule : rules) {
        // Only the first match runs: in the query rules DATAHORA meets the DATA rule before the
        // HORA rule, so it becomes DATA.
        if (rule.matches(campo)) {
            rule.apply(row);
            return;
        }
    }
}

std::function<bool(const QString &)> prefix(std::initializer_list<const char *> prefixes)
{
    // The list is built once, when the rule list is built, not on every match.
    return [list = namesOf(prefixes)](const QString &campo) { return beginsWith(campo, list); };
}

std::function<bool(const QString &)> exactly(std::initializer_list<const char *> names)
{
    // Whole-name equality, case-sensitive: IDADE does not match ID.
    return [list = namesOf(names)](const QString &campo) { return list.contains(campo); };
}

} // namespace

bool isAuditColumn(const QString &name)
{
    // Trimmed and case-insensitive, so " user1" counts, but IP matches only IP itself, never IP4.
    return isOneOf(name.trimmed(),
                   {"USER1", "USER2", "USERVISUALIZADOR", "DATAUSER1", "DATAUSER2", "DATAVISUALIZADOR", "IP1",
                    "IP2", "IP3", "VERSAO1", "VERSAO2", "VERSAO3", "DATASINC", "VERSAO", "IP"},
                   Qt::CaseInsensitive);
}

bool isRecordedAuditColumn(const QString &campo)
{
    // No trimming and exact case; VERSAO and IP are left out, so the main builder skips them while
    // the other builders design them as ordinary fields.
    return isOneOf(campo,
                   {"USER1", "USER2", "DATAUSER1", "DATAUSER2", "VERSAO1", "VERSAO2", "USERVISUALIZADOR",
                    "DATAVISUALIZADOR", "VERSAO3", "IP3", "IP1", "IP2", "DATASINC"},
                   Qt::CaseSensitive);
}

bool isCompanyColumn(const QString &name)
{
    return name.trimmed() == QLatin1String("EMPRESACNPJ");
}

QString title(const QString &reportedName)
{
    // The special names are compared exactly and without trimming.
    if (reportedName == QLatin1String("DESCRICAO") || reportedName == QLatin1String("A_NOME"))
        return QStringLiteral("Descrição");
    if (reportedName == QLatin1String("SEQUENCIA"))
        return QStringLiteral("Sequência");
    if (reportedName == QLatin1String("VERSAO"))
        return QStringLiteral("Versão");
    // The length is taken from the trimmed text, while left and mid cut the untrimmed text.
    // NOME_MAE: length 8, mid(1, 7) gives OME_MAE, so the result is Nome_mae. "AB  ": length 2,
    // mid(1, 1) gives B, so the trailing spaces drop and the result is Ab. An empty name gives an
    // empty title.
    const qsizetype length = reportedName.trimmed().size();
    return (reportedName.left(1) + reportedName.mid(1, std::max<qsizetype>(length - 1, 0)).toLower())
        .left(150);
}

// Steps of ten characters: 1 to 10 gives 1, 35 gives 4, 51 to 60 gives 6, and anything above 60
// jumps to 12. Zero or a negative size gives 1.
int textWidth(int size)
{
    for (int width = 1; width <= 6; ++width) {
        if (size <= width * 10)
            return width;
    }
    return 12;
}

void applyForeignKey(FieldRow &row, const QString &table, const QString &keyColumn, bool withWidth)
{
    row.set(QStringLiteral("TIPO"), QStringLiteral("LISTA"));
    row.set(QStringLiteral("MOSTRARCAMPO"), QStringLiteral("NOME"));
    row.set(QStringLiteral("TABELAORIGEM"), table);
    row.set(QStringLiteral("CAMPOCHAVE"), keyColumn);
    row.set(QStringLiteral("VISIVEL"), no);
    if (withWidth)
        row.set(QStringLiteral("COMPRIMENTO"), 4);
}

void applyImageOrMemo(FieldRow &row, bool withWidth)
{
    // The name, not the type code, decides picture or memo: a blob named FIGURA_MAPA becomes FOTO,
    // while a blob named OBS becomes MEMO.
    if (beginsWith(row.campo(), imagePrefixes)) {
        row.set(QStringLiteral("TIPOCAMPO"), QStringLiteral("I"));
        row.set(QStringLiteral("TIPO"), QStringLiteral("FOTO"));
        if (withWidth)
            row.set(QStringLiteral("COMPRIMENTO"), 2);
        row.set(QStringLiteral("DROPDOWNCOUNT"), 90);
    } else {
        // A text blob has no length: TAMANHO 0 sets no limit on the form.
        row.set(QStringLiteral("TIPO"), QStringLiteral("MEMO"));
        row.set(QStringLiteral("TIPOCAMPO"), QStringLiteral("M"));
        row.set(QStringLiteral("TAMANHO"), 0);
        row.set(QStringLiteral("MARCADO"), no);
    }
}

void applyTypeRules(FieldRow &row, int typeCode, int size)
{
    // Any name beginning with FOTO takes the image path whatever its type, so a VARCHAR named
    // FOTO_URL becomes a picture. A VARCHAR named FIGURA1 does not come here; it falls to the type
    // switch and becomes TEXTO.
    if (typeCode == FieldTypeCode::ftBlob || typeCode == FieldTypeCode::ftWideMemo ||
        row.campo().startsWith(QLatin1String("FOTO"))) {
        applyImageOrMemo(row, true);
        return;
    }
    switch (typeCode) {
    case FieldTypeCode::ftDateTime:
        row.set(QStringLiteral("TIPO"), QStringLiteral("TIMESTAMP"));
        row.set(QStringLiteral("COMPRIMENTO"), 2);
        break;
    case FieldTypeCode::ftWideString:
        // Size 1 is an on/off flag, and above 100 becomes a memo: a size of 100 gives TEXTO with
        // width textWidth(100) = 12, while 101 gives MEMO with TAMANHO 101.
        if (size == 1) {
            row.set(QStringLiteral("TIPO"), QStringLiteral("ONOFF"));
        } else if (size > 100) {
            // A long VARCHAR keeps its length as TAMANHO (set before the type rules).
            row.set(QStringLiteral("TIPO"), QStringLiteral("MEMO"));
            row.set(QStringLiteral("TAMANHO"), size);
            row.set(QStringLiteral("TIPOCAMPO"), QStringLiteral("M"));
            row.set(QStringLiteral("MARCADO"), no);
        } else {
            row.set(QStringLiteral("TIPO"), QStringLiteral("TEXTO"));
            // Only a copied empty width is still empty here.
            if (row.value(QStringLiteral("COMPRIMENTO")).isNull())
                row.set(QStringLiteral("COMPRIMENTO"), textWidth(size));
        }
        break;
    case FieldTypeCode::ftSmallint:
        row.set(QStringLiteral("TIPO"), QStringLiteral("INTEIRO"));
        row.set(QStringLiteral("COMPRIMENTO"), 2);
        break;
    case FieldTypeCode::ftInteger:
        row.set(QStringLiteral("TIPO"), QStringLiteral("INTEIRO"));
        // An INTEGER is 2 wide for ID and 3 wide for any other name.
        row.set(QStringLiteral("COMPRIMENTO"), row.campo() == QLatin1String("ID") ? 2 : 3);
        break;
    case FieldTypeCode::ftDate:
        row.set(QStringLiteral("TIPO"), QStringLiteral("DATA"));
        row.set(QStringLiteral("COMPRIMENTO"), 2);
        row.set(QStringLiteral("DROPDOWNCOUNT"), 90);
        break;
    case FieldTypeCode::ftTime:
        // A time column only gets its type; its width stays whatever earlier steps wrote.
        row.set(QStringLiteral("TIPO"), QStringLiteral("HORA"));
        break;
    // Other type codes leave the row as earlier steps left it.
    default:
        break;
    }
}

void applyNameRules(FieldRow &row)
{
    // ID is an exact match handled before the list, so IDCLIENTE falls through to the prefix
    // rules.
    if (row.campo() == QLatin1String("ID")) {
        row.set(QStringLiteral("TIPO"), QStringLiteral("INTEIRO"));
        row.set(QStringLiteral("OBRIGATORIO"), no);
        row.set(QStringLiteral("MARCADO"), yes);
        row.set(QStringLiteral("INCLUIR"), no);
        row.set(QStringLiteral("MARCADO1"), no);
        row.set(QStringLiteral("COMPRIMENTO"), 2);
        row.set(QStringLiteral("DROPDOWNCOUNT"), 75);
        return;
    }
    // Built once on the first call and shared by all later calls. Only the first matching prefix
    // applies: VALOR and TOTAL share one rule, and UFNASCIMENTO gets the UF look-up.
    static const QList<NameRule> rules{
        {prefix({"CNPJ"}),
         [](FieldRow &r) {
             r.set(QStringLiteral("TIPO"), QStringLiteral("CNPJ"));
             r.set(QStringLiteral("COMPRIMENTO"), 3);
         }},
        {prefix({"EMAIL"}),
         [](FieldRow &r) {
             r.set(QStringLiteral("TIPO"), QStringLiteral("EMAIL"));
             r.set(QStringLiteral("COMPRIMENTO"), 6);
         }},
        {prefix({"CPF"}),
         [](FieldRow &r) {
             r.set(QStringLiteral("TIPO"), QStringLiteral("CPF"));
             r.set(QStringLiteral("COMPRIMENTO"), 3);
         }},
        {prefix({"SEXO"}),
         [](FieldRow &r) {
             r.set(QStringLiteral("TIPO"), QStringLiteral("SEXO"));
             r.set(QStringLiteral("COMPRIMENTO"), 1);
             r.set(QStringLiteral("DROPDOWNCOUNT"), 50);
         }},
        {prefix({"CIDADE", "BAIRRO"}),
         [](FieldRow &r) {
             r.set(QStringLiteral("COMPRIMENTO"), 4);
             r.set(QStringLiteral("TIPO"), QStringLiteral("TEXTO"));
         }},
        {prefix({"UF"}),
         [](FieldRow &r) {
             // A look-up on UNIDADEFEDERACAO keyed by ID and shown by NOME; unlike
             // applyForeignKey, it leaves VISIVEL untouched.
             r.set(QStringLiteral("TIPO"), QStringLiteral("LISTA"));
             r.set(QStringLiteral("COMPRIMENTO"), 3);
             r.set(QStringLiteral("MOSTRARCAMPO"), QStringLiteral("NOME"));
             r.set(QStringLiteral("TABELAORIGEM"), QStringLiteral("UNIDADEFEDERACAO"));
             r.set(QStringLiteral("CAMPOCHAVE"), QStringLiteral("ID"));
         }},
        {prefix({"ATIVO"}),
         [](FieldRow &r) {
             r.set(QStringLiteral("DROPDOWNCOUNT"), 50);
             r.set(QStringLiteral("TIPO"), QStringLiteral("ONOFF"));
             r.set(QStringLiteral("COMPRIMENTO"), 1);
         }},
        {prefix({"CEP"}),
         [](FieldRow &r) {
             r.set(QStringLiteral("TIPO"), QStringLiteral("CEP"));
             r.set(QStringLiteral("COMPRIMENTO"), 2);
             // Writes the handler text the form calls when the field loses focus.
             r.set(QStringLiteral("ONBLUR"), QStringLiteral("getCEP(this)"));
         }},
        {prefix({"VALOR", "TOTAL"}),
         [](FieldRow &r) {
             r.set(QStringLiteral("TIPO"), QStringLiteral("DINHEIRO"));
             r.set(QStringLiteral("COMPRIMENTO"), 3);
         }},
        {prefix({"TELEFONE", "CELULAR"}),
         [](FieldRow &r) {
             r.set(QStringLiteral("TIPO"), QStringLiteral("TELEFONE"));
             r.set(QStringLiteral("COMPRIMENTO"), 2);
         }},
    };
    applyFirst(row, rules);
}

void applyOlderTypeRules(FieldRow &row, int typeCode)
{
    // Only ftBlob takes the image path here; wide memos and FOTO names do not, unlike in
    // applyTypeRules. Without withWidth, a picture gets no COMPRIMENTO.
    if (typeCode == FieldTypeCode::ftBlob) {
        applyImageOrMemo(row, false);
        return;
    }
    const QString campo = row.campo();
    // The exact names are checked before the type: a DATE column named ID gets only DROPDOWNCOUNT
    // 75, not TIPO DATA.
    if (campo == QLatin1String("SEXO") || campo == QLatin1String("ATIVO")) {
        row.set(QStringLiteral("DROPDOWNCOUNT"), 50);
    } else if (campo == QLatin1String("ID")) {
        row.set(QStringLiteral("DROPDOWNCOUNT"), 75);
    } else if (typeCode == FieldTypeCode::ftDate) {
        row.set(QStringLiteral("TIPO"), QStringLiteral("DATA"));
        row.set(QStringLiteral("DROPDOWNCOUNT"), 100);
    } else if (typeCode == FieldTypeCode::ftWideString) {
        row.set(QStringLiteral("TIPO"), QStringLiteral("TEXTO"));
    }
}

void applyQueryNameRules(FieldRow &row)
{
    // Built once on the first call. The exact groups come before the prefix groups, so VERSAO1
    // gets INTEIRO and never reaches a prefix test.
    static const QList<NameRule> rules{
        {exactly({"ID", "USER1", "USER2"}),
         [](FieldRow &r) {
             r.set(QStringLiteral("DROPDOWNCOUNT"), 75);
             r.set(QStringLiteral("TIPO"), QStringLiteral("INTEIRO"));
             r.set(QStringLiteral("OBRIGATORIO"), no);
             r.set(QStringLiteral("INCLUIR"), no);
             r.set(QStringLiteral("MARCADO1"), no);
             r.set(QStringLiteral("COMPRIMENTO"), 2);
         }},
        {exactly({"ATIVO"}),
         [](FieldRow &r) {
             r.set(QStringLiteral("DROPDOWNCOUNT"), 50);
             r.set(QStringLiteral("TIPO"), QStringLiteral("ONOFF"));
             r.set(QStringLiteral("COMPRIMENTO"), 1);
         }},
        {exactly({"VERSAO1", "VERSAO2", "IP1", "IP2"}),
         [](FieldRow &r) { r.set(QStringLiteral("TIPO"), QStringLiteral("INTEIRO")); }},
        {prefix({"CNPJ"}), [](FieldRow &r) { r.set(QStringLiteral("COMPRIMENTO"), 3); }},
        {prefix({"EMAIL"}), [](FieldRow &r) { r.set(QStringLiteral("COMPRIMENTO"), 6); }},
        {prefix({"CPF"}), [](FieldRow &r) { r.set(QStringLiteral("COMPRIMENTO"), 3); }},
        {prefix({"CEP"}), [](FieldRow &r) { r.set(QStringLiteral("COMPRIMENTO"), 2); }},
        {prefix({"SEXO"}), [](FieldRow &r) { r.set(QStringLiteral("DROPDOWNCOUNT"), 50); }},
        {prefix({"TELEFONE"}), [](FieldRow &r) { r.set(QStringLiteral("COMPRIMENTO"), 2); }},
        {[](const QString &campo) {
             // Any name beginning with DATA, or exactly VENCIMENTO.
             return campo.startsWith(QLatin1String("DATA")) || campo == QLatin1String("VENCIMENTO");
         },
         [](FieldRow &r) {
             r.set(QStringLiteral("TIPO"), QStringLiteral("DATA"));
             r.set(QStringLiteral("DROPDOWNCOUNT"), 100);
         }},
        {exactly({"PREVISAO"}),
         [](FieldRow &r) {
             r.set(QStringLiteral("TIPO"), QStringLiteral("DATA"));
             // Overwrites any earlier title with the accented caption.
             r.set(QStringLiteral("TITULO"), QStringLiteral("Previsão"));
         }},
        {prefix({"VALOR"}), [](FieldRow &r) { r.set(QStringLiteral("TIPO"), QStringLiteral("DINHEIRO")); }},
        {exactly({"OBSERVACAO"}),
         [](FieldRow &r) {
             // OBSERVACAO becomes a memo by its name alone, whatever its type.
             r.set(QStringLiteral("TIPO"), QStringLiteral("MEMO"));
             r.set(QStringLiteral("TITULO"), QStringLiteral("Observação"));
         }},
        {prefix({"HORA"}), [](FieldRow &r) { r.set(QStringLiteral("TIPO"), QStringLiteral("HORA")); }},
    };
    applyFirst(row, rules);
}

} // namespace FieldRules

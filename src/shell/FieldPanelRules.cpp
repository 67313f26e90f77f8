/*
 * Derives the property panel's visibility, enablement and captions from one field row, plus small
 * rules for saving, summaries and the title preview. TIPO is trimmed and upper-cased before every
 * comparison, so " lista " and "LISTA" count alike; the flag columns are trimmed but compared
 * case-sensitively.
 */
#include "shell/FieldPanelRules.h"

#include <QStringList>

namespace {

bool isOneOf(const QString &value, std::initializer_list<const char *> names)
{
    for (const char *name : names) {
        if (value == QLatin1String(name))
            return true;
    }
    return false;
}

bool blank(const QString &text)
{
    return text.trimmed().isEmpty();
}

} // namespace

FieldPanelRules::Panel FieldPanelRules::panelFor(const Row &row)
{
    const QString tipo = row.tipo.trimmed().toUpper();
    const bool hasSource = !blank(row.tabelaOrigem);
    Panel panel;
    panel.listSourceFieldsEnabled = hasSource;
    // The checkbox group hides on Login pages, for a field with no kind, and whenever a popup
    // value is set.
    panel.checkboxGroupVisible = row.pageKind != QLatin1String("Login") && !tipo.isEmpty() && blank(row.valorPopup);
    // Only an exact "S" hides "Tipo de Campo"; "s" or a blank leaves it shown.
    panel.tipoDeCampoVisible = row.checkbox.trimmed() != QLatin1String("S");
    panel.limitadorVisible = isOneOf(tipo, {"LISTA", "SELECTPICKER"});
    panel.ligacaoVisible = row.blockKind.trimmed() == QLatin1String("D");
    panel.summaryFunctionEnabled = row.totaliza.trimmed() == QLatin1String("S");
    // "Formato" shows for any field with a source table, whatever its kind, and for TEXTO fields.
    panel.formatoVisible = hasSource || tipo == QLatin1String("TEXTO");
    // The key box doubles as the image type for FOTO and as the maximum for number kinds; only
    // these two get a hint, so the plain caption leaves the hint empty.
    if (tipo == QLatin1String("FOTO")) {
        panel.campoChaveCaption = QStringLiteral("Tipo Imagem");
        panel.campoChaveHint = QStringLiteral("PNG/JPG/BMP");
    } else if (isOneOf(tipo, {"NUMERO", "INTEIRO", "DINHEIRO", "RANGE"})) {
        panel.campoChaveCaption = QStringLiteral("Valor Máximo");
        panel.campoChaveHint = QStringLiteral("Número Máximo");
    } else {
        panel.campoChaveCaption = QStringLiteral("Campo Chave");
    }
    panel.summaryGroupVisible = isOneOf(tipo, {"SOMA", "CONTAGEM", "NUMERO", "INTEIRO", "DINHEIRO", "RANGE"});
    return panel;
}

QString FieldPanelRules::tipoDeCampo(const QString &tipoCampo)
{
    const QString code = tipoCampo.trimmed().toUpper();
    if (code == QLatin1String("C"))
        return QStringLiteral("Combo");
    if (code == QLatin1String("R"))
        return QStringLiteral("Radio");
    if (code == QLatin1String("I"))
        return QStringLiteral("Foto");
    if (code == QLatin1String("M"))
        return QStringLiteral("Memo (Blob de Texto)");
    if (code == QLatin1String("V"))
        return QStringLiteral("Validação - Campo Texto");
    // Any other code, an empty one included, leaves the box without text.
    return QString();
}

std::optional<QString> FieldPanelRules::kindBeforePost(const QString &tipo, const QString &tabelaOrigem)
{
    if (blank(tabelaOrigem))
        return std::nullopt;
    const QString kind = tipo.trimmed().toUpper();
    if (kind == QLatin1String("LISTA") || kind == QLatin1String("SELECTPICKER"))
        return std::nullopt;
    // For example, TIPO "TEXTO" with TABELAORIGEM "CLIENTES" yields "LISTA"; a blank origin, or a
    // kind that is already a list, yields nothing.
    return QStringLiteral("LISTA");
}

std::optional<int> FieldPanelRules::decimalsForSummary(const QString &quantDecimal)
{
    // Only an empty count gets the default of 2; any typed value, "0" included, is kept.
    return blank(quantDecimal) ? std::optional<int>(2) : std::nullopt;
}

QString FieldPanelRules::previewFont(const QString &font)
{
    return blank(font) ? QStringLiteral("System") : font.trimmed();
}

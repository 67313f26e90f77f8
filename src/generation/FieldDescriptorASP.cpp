/*
 * Writes one field descriptor as VBScript: a Scripting.Dictionary is filled from FieldDescriptor's
 * entries and then appended to the page's campos dictionary.
 */
#include "generation/FieldDescriptorASP.h"

#include "generation/AspPageText.h"
#include "generation/FieldDescriptor.h"

namespace {

// Text is quoted through AspPageText, numbers and expressions are written raw, the agreement
// becomes the xConvenio variable and null becomes Null.
QString vb(const FieldDescriptor::Value &value)
{
    using Kind = FieldDescriptor::Value::Kind;
    switch (value.kind) {
    case Kind::Text:
        return AspPageText::literal(value.text);
    case Kind::Number:
    case Kind::Expression:
        return value.text;
    case Kind::Convenio:
        return QStringLiteral("xConvenio");
    case Kind::Null:
        break;
    }
    return QStringLiteral("Null");
}

// This order differs from FieldDescriptor's: PROPRIEDADE comes right after LISTAR. form() walks
// this list, so a key missing from the entries adds no line.
const char *const kOrder[] = {"TAB",    "GRUPO",       "LINHA",       "COLUNA",      "CAMPO",
                              "TIPO",   "CAPTION",     "TAMANHO",     "OBRIGATORIO", "TABELAORIGEM",
                              "CHAVE",  "LISTAR",      "PROPRIEDADE", "LEITURA",     "PESQUISA",
                              "EVENTO", "VALORPADRAO", "SEXO"};

} // namespace

QStringList FieldDescriptorASP::form(const PageBlock &block, const RepositoryRow &campo)
{
    const FieldDescriptor::Entries entries = FieldDescriptor::form(block, campo);
    QStringList lines{QStringLiteral("Set campo = Server.CreateObject(\"Scripting.Dictionary\")")};
    for (const char *key : kOrder) {
        for (const auto &entry : entries) {
            if (entry.first == QLatin1String(key))
                lines << QStringLiteral("campo.Add \"%1\", %2").arg(entry.first, vb(entry.second));
        }
    }
    // Each descriptor is keyed by the current count, so descriptors get keys 0, 1, 2… in the order
    // form() is called.
    lines << QStringLiteral("campos.Add campos.Count, campo");
    return lines;
}

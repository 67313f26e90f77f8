/*
 * Renders FieldDescriptor entries as one-line PHP array literals in FieldDescriptor's key order,
 * and array() wraps a set of them into a named PHP array.
 */
#include "generation/FieldDescriptorPHP.h"

#include "generation/CodeText.h"
#include "generation/FieldDescriptor.h"

namespace {

// Text goes through CodeText::php, numbers and expressions are written raw, the agreement becomes
// $xConvenio and null becomes null.
QString php(const FieldDescriptor::Value &value)
{
    using Kind = FieldDescriptor::Value::Kind;
    switch (value.kind) {
    case Kind::Text:
        return CodeText::php(value.text);
    case Kind::Number:
    case Kind::Expression:
        return value.text;
    case Kind::Convenio:
        return QStringLiteral("$xConvenio");
    case Kind::Null:
        break;
    }
    return QStringLiteral("null");
}

QString line(const FieldDescriptor::Entries &entries)
{
    QStringList pairs;
    for (const auto &entry : entries)
        pairs << u'\'' + entry.first + QStringLiteral("'=>") + php(entry.second);
    // Each line ends with "],". array() removes that comma from the last descriptor so the array
    // literal closes without a trailing separator.
    return u'[' + pairs.join(QStringLiteral(", ")) + QStringLiteral("],");
}

} // namespace

QString FieldDescriptorPHP::form(const PageBlock &block, const RepositoryRow &campo)
{
    return line(FieldDescriptor::form(block, campo));
}

QString FieldDescriptorPHP::dialog(const PageBlock &block, const RepositoryRow &campo, int n)
{
    return line(FieldDescriptor::dialog(block, campo, n));
}

QString FieldDescriptorPHP::dialogLink(const RepositoryRow &campo, int n, const QString &masterValue)
{
    return line(FieldDescriptor::dialogLink(campo, n, masterValue));
}

QStringList FieldDescriptorPHP::array(const QString &variable, const QStringList &descriptors)
{
    QStringList lines{variable + QStringLiteral(" = [")};
    for (const QString &descriptor : descriptors)
        lines << QStringLiteral("    ") + descriptor;
    // The guard matters for an empty list: without it the chop would strip the "[" from the
    // opening line, leaving an assignment with no opening bracket before "];".
    if (descriptors.size() > 0)
        lines.last().chop(1);
    lines << QStringLiteral("];");
    return lines;
}

/*
 * Reads generated Delphi units and forms as text, so tests can compare them without a Delphi
 * compiler. DelphiUnit strips string literals and comments into a lower-case copy, which it uses
 * for the uses clauses and the block count. It takes components and declared and implemented
 * methods from the untouched text, relying on its exact indentation. DelphiForm collects a form's
 * objects and event handlers and tracks the nesting of objects and lists. missingUses checks a
 * unit's text against delphiUnitOf's identifier-to-unit table and its uses clauses.
 */
#pragma once

// A structural reader of the Delphi sources the desktop generator writes:
// no Delphi compiler runs here, so the units and forms are checked as text.

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

struct DelphiUnit
{
    explicit DelphiUnit(const QString &text) : text(text)
    {
        // Code without string literals and // comments, lower case.
        QString code = text;
        // Literals are removed first, so a "//" or a brace inside a quoted string is not taken for
        // a comment. The literal pattern stops at a line end, so an unmatched quote removes
        // nothing.
        code.remove(QRegularExpression(QStringLiteral("'[^'\\r\\n]*'")));
        code.remove(QRegularExpression(QStringLiteral("//[^\\r\\n]*")));
        // Brace comments may span lines, since [^}] also matches line breaks.
        code.remove(QRegularExpression(QStringLiteral("\\{[^}]*\\}")));
        plain = code.toLower();
        // The uses clause before "implementation" is the interface one, and the first one after it
        // is the implementation one.
        const int implementation = plain.indexOf(QStringLiteral("implementation"));
        auto usesOf = [this](int from, int to) {
            QStringList units;
            const QRegularExpression uses(QStringLiteral("\\buses\\b([^;]*);"));
            // Only the first uses clause in each range is read; a to of -1 reads to the end of the
            // text.
            const auto match = uses.match(plain.mid(from, to < 0 ? -1 : to - from));
            if (match.hasMatch())
                for (QString unit : match.captured(1).split(u','))
                    units << unit.trimmed().split(QRegularExpression(QStringLiteral("\\s"))).first();
            return units;
        };
        interfaceUses = usesOf(0, implementation);
        implementationUses = usesOf(implementation, -1);
        // Published fields of the class: "    Name: TClass;" before the first method.
        const QRegularExpression field(QStringLiteral("^    (\\w+): (T\\w+);\\r?$"), QRegularExpression::MultilineOption);
        // Fields are read only before the first four-space procedure declaration; if there is
        // none, left(-1) keeps the whole text.
        const int methods = text.indexOf(QStringLiteral("    procedure "));
        for (auto it = field.globalMatch(text.left(methods)); it.hasNext();) {
            const auto m = it.next();
            components.insert(m.captured(1), m.captured(2));
        }
        const QRegularExpression declared(QStringLiteral("^    (?:procedure|function) (\\w+)"), QRegularExpression::MultilineOption);
        for (auto it = declared.globalMatch(text); it.hasNext();)
            methods_ << it.next().captured(1);
        // Implementations start at column 0 and are qualified by a T class name, so only the
        // method name after the dot is kept.
        const QRegularExpression implemented(QStringLiteral("^(?:procedure|function) T\\w+\\.(\\w+)"),
                                             QRegularExpression::MultilineOption);
        for (auto it = implemented.globalMatch(text); it.hasNext();)
            implementedMethods << it.next().captured(1);
    }

    // Blocks opened (begin, case, try, class) against end; the unit's final
    // "end." closes the unit itself.
    bool balanced() const
    {
        auto count = [this](const char *pattern) {
            int n = 0;
            for (auto it = QRegularExpression(QString::fromLatin1(pattern)).globalMatch(plain); it.hasNext(); it.next())
                ++n;
            return n;
        };
        // Counted on plain, so keywords inside strings and comments are skipped. A class
        // declaration opens a block through "= class(" and closes it with its own end. For a unit
        // with one class and one procedure body, opens is 2 and ends is 3, counting the final
        // "end.".
        const int opens = count("\\b(begin|case|try)\\b") + count("=\\s*class\\(");
        const int ends = count("\\bend\\b");
        return ends == opens + 1;
    }

    QString text;
    QString plain;
    QStringList interfaceUses;
    QStringList implementationUses;
    QHash<QString, QString> components; // name -> class
    QStringList methods_;
    QStringList implementedMethods;
};

struct DelphiForm
{
    explicit DelphiForm(const QString &text)
    {
        // The object with no indentation is the form itself and goes to root; the indented ones go
        // to objects.
        const QRegularExpression object(QStringLiteral("^( *)object (\\w+): (T\\w+)\\r?$"), QRegularExpression::MultilineOption);
        for (auto it = object.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            if (m.captured(1).isEmpty())
                root = m.captured(3);
            else
                objects.insert(m.captured(2), m.captured(3));
        }
        // Handler lines are event properties named On..., After... or Before... whose value is a
        // bare method name.
        const QRegularExpression handler(QStringLiteral("^ *(?:On\\w+|After\\w+|Before\\w+) = (\\w+)\\r?$"),
                                         QRegularExpression::MultilineOption);
        for (auto it = handler.globalMatch(text); it.hasNext();)
            handlers << it.next().captured(1);
        // Lines must end in CRLF for this split to separate them.
        const QStringList lines = text.split(QStringLiteral("\r\n"));
        for (const QString &line : lines) {
            const QString t = line.trimmed();
            if (t.startsWith(QStringLiteral("object ")))
                ++depth;
            else if (t == QLatin1String("end"))
                --depth;
            // A surplus end stops the scan with depth negative, so balanced() returns false.
            if (depth < 0)
                break;
            // A value that opens a multi-line list ends in "= (", and the line ending in ")"
            // closes it, as in Items.Strings ending with '90'). A one-line list that contains "=
            // (" is not counted as a close.
            if (t.endsWith(QStringLiteral("= (")))
                ++lists;
            if (t.endsWith(u')') && lists > 0 && !t.contains(QStringLiteral("= (")))
                --lists;
        }
    }

    bool balanced() const { return depth == 0 && lists == 0; }

    QString root;
    QHash<QString, QString> objects; // name -> class
    QStringList handlers;
    int depth = 0;
    int lists = 0;
};

// The unit each class or identifier of the generated code is declared in.
inline QHash<QString, QString> delphiUnitOf()
{
    // Unit names are lower case to match the uses lists, which DelphiUnit reads from its
    // lower-cased copy.
    return {{QStringLiteral("TPanel"), QStringLiteral("extctrls")},       {QStringLiteral("TBevel"), QStringLiteral("extctrls")},
            {QStringLiteral("TImage"), QStringLiteral("extctrls")},       {QStringLiteral("TLabel"), QStringLiteral("stdctrls")},
            {QStringLiteral("TComboBox"), QStringLiteral("stdctrls")},    {QStringLiteral("TSpeedButton"), QStringLiteral("buttons")},
            {QStringLiteral("TDBEdit"), QStringLiteral("dbctrls")},       {QStringLiteral("TDBMemo"), QStringLiteral("dbctrls")},
            {QStringLiteral("TDBComboBox"), QStringLiteral("dbctrls")},   {QStringLiteral("TDBRadioGroup"), QStringLiteral("dbctrls")},
            {QStringLiteral("TDBCheckBox"), QStringLiteral("dbctrls")},   {QStringLiteral("TDBImage"), QStringLiteral("dbctrls")},
            {QStringLiteral("TDBLookupComboBox"), QStringLiteral("dbctrls")},
            {QStringLiteral("TIBDataSet"), QStringLiteral("ibcustomdataset")},
            {QStringLiteral("TIBStringField"), QStringLiteral("ibcustomdataset")},
            {QStringLiteral("TIBBCDField"), QStringLiteral("ibcustomdataset")}, {QStringLiteral("TIBQuery"), QStringLiteral("ibquery")},
            {QStringLiteral("TDataSource"), QStringLiteral("db")},        {QStringLiteral("TIntegerField"), QStringLiteral("db")},
            {QStringLiteral("TSmallintField"), QStringLiteral("db")},     {QStringLiteral("TLargeintField"), QStringLiteral("db")},
            {QStringLiteral("TFloatField"), QStringLiteral("db")},        {QStringLiteral("TDateField"), QStringLiteral("db")},
            {QStringLiteral("TTimeField"), QStringLiteral("db")},         {QStringLiteral("TDateTimeField"), QStringLiteral("db")},
            {QStringLiteral("TBlobField"), QStringLiteral("db")},         {QStringLiteral("TMemoField"), QStringLiteral("db")},
            {QStringLiteral("TBooleanField"), QStringLiteral("db")},      {QStringLiteral("TMainMenu"), QStringLiteral("menus")},
            {QStringLiteral("TMenuItem"), QStringLiteral("menus")},       {QStringLiteral("TWebBrowser"), QStringLiteral("shdocvw")},
            {QStringLiteral("TIBDatabase"), QStringLiteral("ibdatabase")}, {QStringLiteral("TIBTransaction"), QStringLiteral("ibdatabase")},
            {QStringLiteral("TIniFile"), QStringLiteral("inifiles")},     {QStringLiteral("TBookmark"), QStringLiteral("db")},
            {QStringLiteral("TDataSet"), QStringLiteral("db")},           {QStringLiteral("dsBrowse"), QStringLiteral("db")},
            {QStringLiteral("TFormClass"), QStringLiteral("forms")},      {QStringLiteral("TCloseAction"), QStringLiteral("forms")},
            {QStringLiteral("TMessage"), QStringLiteral("messages")},     {QStringLiteral("WM_USER"), QStringLiteral("messages")},
            {QStringLiteral("VK_F6"), QStringLiteral("windows")},         {QStringLiteral("PostMessage"), QStringLiteral("windows")},
            {QStringLiteral("MessageDlg"), QStringLiteral("dialogs")},    {QStringLiteral("ShowMessage"), QStringLiteral("dialogs")},
            {QStringLiteral("InputQuery"), QStringLiteral("dialogs")},    {QStringLiteral("CarregaFigura"), QStringLiteral("global")},
            {QStringLiteral("AjustaControle"), QStringLiteral("global")}, {QStringLiteral("TDataModule"), QStringLiteral("classes")}};
}

// The identifiers of the table above that the unit uses but whose unit it
// does not name in a uses clause.
inline QStringList missingUses(const DelphiUnit &unit)
{
    QStringList missing;
    const QHash<QString, QString> units = delphiUnitOf();
    for (auto it = units.begin(); it != units.end(); ++it) {
        // Identifiers are searched in the original text, case-sensitively and as whole words, so
        // one that appears only in a comment or a string still counts.
        if (!unit.text.contains(QRegularExpression(QStringLiteral("\\b") + it.key() + QStringLiteral("\\b"))))
            continue;
        if (!unit.interfaceUses.contains(it.value()) && !unit.implementationUses.contains(it.value()))
            missing << it.key() + QStringLiteral(" (") + it.value() + u')';
    }
    missing.sort();
    return missing;
}

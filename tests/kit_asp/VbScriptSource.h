/*
 * Reads the text of a classic ASP page without running it, and keeps what the kit's checks query.
 * The constructor does all the work. parse walks the page and takes include directives from the
 * HTML between code blocks. It cuts each <% %> block into physical lines; splitLine separates
 * literals and comments, and splitStatements cuts statements. As each statement is stored,
 * declarations and block update the page-level names and the stack of open blocks in m_open. After
 * construction the object is only read: the public queries rescan the stored statements, using the
 * blanked text so that words inside literals never match.
 */
#pragma once

// A structural reader of classic ASP pages (VBScript), for the checks of the
// ASP kit: no ASP host runs here, so what can be checked is the text.
//
// It finds the include directives, the server-side code (<% %> blocks,
// continuation lines joined, comments and string literals told apart), the
// block structure (If, Select, For, Do, While, With, Function, Sub, Class),
// the names declared at page level, the procedures with their parameters,
// the session values written and read, and the places where a request value
// is concatenated into SQL text.

#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

class VbScriptSource
{
  public:
    // A procedure declared at page level; procedures declared inside a Class are not stored here.
    struct Procedure
    {
        QString kind; // "Function" or "Sub"
        QString name;
        // Parameter names in order, each trimmed and without a leading ByVal or ByRef; empty when
        // the declaration has no parentheses or nothing inside them.
        QStringList parameters;
    };

    // One statement of server-side code: its text, its text with every
    // string literal blanked to "" (so keywords inside texts do not count),
    // the literals themselves, and whether it sits inside a procedure.
    struct Statement
    {
        // The whole trimmed physical line the statement came from, so every statement split from
        // one line at ':' carries the same text.
        QString code;
        // Just this statement, with each literal shown as "" in the same order as in literals.
        QString blanked;
        QStringList literals;
        // 1-based number of the physical line in the page.
        int line = 0;
        // Taken before the statement's own block change, so a Function header gets false and its
        // End Function gets true.
        bool inProcedure = false;
        bool expression = false; // <%= ... %>
    };

    // All parsing happens once here; afterwards the object only answers queries.
    explicit VbScriptSource(const QString &text) { parse(text); }

    QStringList includes() const { return m_includes; }
    QList<Procedure> procedures() const { return m_procedures; }
    QList<Statement> statements() const { return m_statements; }
    // Page-level names: Dim/Const/ReDim at page level, procedures and classes.
    QStringList globalNames() const { return m_globals; }
    // Empty when every block is closed in order, else the first fault.
    QString structureFault() const { return m_structureFault; }
    // Comment lines "' Requer da pagina: a, b" and "' Define: a, b".
    QStringList needs() const { return m_needs; }
    QStringList defines() const { return m_defines; }

    // Case-insensitive lookup, first match wins, null when no page-level procedure has that name.
    // The pointer refers into m_procedures, which nothing changes after construction, so it stays
    // valid while this object lives.
    const Procedure *procedure(const QString &name) const
    {
        for (const Procedure &p : m_procedures)
            if (p.name.compare(name, Qt::CaseInsensitive) == 0)
                return &p;
        return nullptr;
    }

    // Keys are upper-cased names taken only from a literal argument, so Session(key) with a
    // variable key is not seen.
    QSet<QString> sessionWrites() const { return sessionNames(true); }
    QSet<QString> sessionReads() const { return sessionNames(false); }

    // Statements where a request value (Request(...), Request.Form,
    // QueryString, Cookies, ServerVariables, or a variable assigned from
    // one) is concatenated with "&" to a literal that reads as SQL.
    QStringList sqlFaults() const
    {
        // Computed once over all statements, so an assignment later in the page still taints a
        // name used earlier.
        const QSet<QString> tainted = taintedNames();
        QStringList faults;
        for (const Statement &s : m_statements) {
            // Tokens come from the blanked text, and each literal token carries its real text from
            // the statement's own literals.
            const QList<Token> tokens = tokenize(s.blanked, s.literals);
            for (int i = 0; i < tokens.size(); ++i) {
                // Only a literal that reads as SQL starts a check; the rest of its & chain is then
                // examined.
                if (tokens.at(i).kind != Token::Literal || !looksLikeSql(tokens.at(i).text))
                    continue;
                const QString group = concatenationGroup(tokens, i);
                // E.g. "SELECT * FROM t WHERE id=" & Request("id") gives the group "" & Request (
                // "" ), which matches requestSource.
                if (group.contains(requestSource()) || mentionsAny(group, tainted)) {
                    faults << QStringLiteral("line %1: %2").arg(s.line).arg(s.code);
                    // One fault per statement is enough, so the remaining literals are not
                    // checked.
                    break;
                }
            }
            // SQL run straight on the connection must be a plain literal.
            static const QRegularExpression direct(QStringLiteral("\\bstrConexao\\.(Execute|Open)\\b\\s*\\(?(.*)$"),
                                                   QRegularExpression::CaseInsensitiveOption);
            const QRegularExpressionMatch m = direct.match(s.blanked);
            if (m.hasMatch()) {
                const QString argument = m.captured(2).trimmed();
                // Because literals are blanked, a single literal argument reads as "") or "". So
                // strConexao.Execute("DELETE FROM t") passes, while strConexao.Execute(sql), or a
                // literal joined with &, is reported.
                if (!(argument == QStringLiteral("\"\")") || argument == QStringLiteral("\"\"")))
                    faults << QStringLiteral("line %1: SQL outside a command: %2").arg(s.line).arg(s.code);
            }
        }
        return faults;
    }

    // Calls function(sql, Array(...)) whose SQL text has another number of
    // "?" markers than the array has values (checked where both are
    // written out in the call).
    QStringList parameterCountFaults(const QString &function) const
    {
        QStringList faults;
        // The lookbehind rejects a match right after a letter, digit, underscore or dot, so
        // obj.Name( or XName( is not a call of Name.
        const QRegularExpression call(QStringLiteral("(?<![\\w.])") + QRegularExpression::escape(function) +
                                          QStringLiteral("\\s*\\("),
                                      QRegularExpression::CaseInsensitiveOption);
        for (const Statement &s : m_statements) {
            QRegularExpressionMatchIterator it = call.globalMatch(s.blanked);
            while (it.hasNext()) {
                const QRegularExpressionMatch m = it.next();
                // The call's arguments at depth 1, with the literals each holds.
                QStringList arguments{QString()};
                // Starts at 1 because the match consumed the call's own parenthesis; the loop
                // stops at the closing one without adding it.
                int depth = 1;
                for (qsizetype i = m.capturedEnd(); i < s.blanked.size() && depth > 0; ++i) {
                    const QChar c = s.blanked.at(i);
                    if (c == u'(')
                        ++depth;
                    else if (c == u')' && --depth == 0)
                        break;
                    // Only commas at depth 1 separate arguments; commas inside nested calls stay
                    // in their argument's text.
                    if (c == u',' && depth == 1)
                        arguments << QString();
                    else
                        arguments.last() += c;
                }
                // Only calls with exactly two arguments are checked.
                if (arguments.size() != 2)
                    continue;
                // The second argument must be written out as Array(...) alone; a variable holding
                // an array is skipped.
                static const QRegularExpression array(QStringLiteral("^\\s*Array\\((.*)\\)\\s*$"),
                                                      QRegularExpression::CaseInsensitiveOption);
                const QRegularExpressionMatch values = array.match(arguments.at(1));
                if (!values.hasMatch())
                    continue;
                int count = 0;
                int level = 0;
                bool any = false;
                for (const QChar c : values.captured(1)) {
                    if (c == u'(')
                        ++level;
                    else if (c == u')')
                        --level;
                    else if (c == u',' && level == 0)
                        ++count;
                    if (!c.isSpace())
                        any = true;
                }
                // Top-level commas plus one, or 0 when only spaces are inside. E.g. Array(a, f(b,
                // c)) has one comma at level 0, so count is 2.
                count = any ? count + 1 : 0;
                // blanked holds one "" per literal, in order, so the literals before the call and
                // those in the SQL argument locate that argument's literals in s.literals.
                const int before = int(s.blanked.left(m.capturedEnd()).count(QStringLiteral("\"\"")));
                const int inSql = int(arguments.at(0).count(QStringLiteral("\"\"")));
                int markers = 0;
                // E.g. F("SELECT * FROM t WHERE a = ? AND b = ?", Array(x, y)): before 0 and inSql
                // 1 pick the first literal, which has 2 markers; count is 2, so no fault.
                for (const QString &literal : s.literals.mid(before, inSql))
                    markers += int(literal.count(u'?'));
                if (markers != count)
                    faults << QStringLiteral("line %1: %2 markers, %3 values: %4").arg(s.line).arg(markers).arg(count).arg(s.code);
            }
        }
        return faults;
    }

    // Calls name(args) in the code: the number of arguments of each call.
    QList<int> callArities(const QString &name) const
    {
        QList<int> arities;
        const QRegularExpression call(QStringLiteral("(?<![\\w.])") + QRegularExpression::escape(name) +
                                          QStringLiteral("\\s*\\("),
                                      QRegularExpression::CaseInsensitiveOption);
        for (const Statement &s : m_statements) {
            QRegularExpressionMatchIterator it = call.globalMatch(s.blanked);
            while (it.hasNext()) {
                const QRegularExpressionMatch m = it.next();
                // depth starts at 1 for the parenthesis the match consumed.
                int depth = 1;
                int commas = 0;
                bool empty = true;
                for (qsizetype i = m.capturedEnd(); i < s.blanked.size() && depth > 0; ++i) {
                    const QChar c = s.blanked.at(i);
                    if (c == u'(')
                        ++depth;
                    else if (c == u')')
                        --depth;
                    else if (c == u',' && depth == 1)
                        ++commas;
                    // Tested after the depth update, so the closing parenthesis never counts as
                    // content. f() and f( ) give 0; f(a, g(b, c)) gives 2.
                    if (depth > 0 && !c.isSpace())
                        empty = false;
                }
                arities << (empty ? 0 : commas + 1);
            }
        }
        return arities;
    }

    // True when an identifier is used anywhere in the code.
    bool uses(const QString &name) const
    {
        // Case-insensitive, with no word character or dot before the name and no word character
        // after it. So x.Name and Names do not count as Name, and text inside literals does not
        // count because it is blanked.
        const QRegularExpression word(QStringLiteral("(?<![\\w.])") + QRegularExpression::escape(name) +
                                          QStringLiteral("(?!\\w)"),
                                      QRegularExpression::CaseInsensitiveOption);
        for (const Statement &s : m_statements)
            if (word.match(s.blanked).hasMatch())
                return true;
        return false;
    }

  private:
    // A piece of a blanked statement. Word covers identifiers, numbers and dotted names such as
    // Request.Form; Literal carries the literal's real text; Symbol is one other character.
    struct Token
    {
        enum Kind { Word, Literal, Symbol } kind;
        QString text;
    };

    // Matches Request( or Request followed by .Form, .QueryString, .Cookies, .ServerVariables or
    // .BinaryRead, with spaces allowed as in the token text that concatenationGroup joins.
    static QRegularExpression requestSource()
    {
        return QRegularExpression(QStringLiteral("\\bRequest\\s*(\\(|\\.\\s*(Form|QueryString|Cookies|ServerVariables|BinaryRead)\\b)"),
                                  QRegularExpression::CaseInsensitiveOption);
    }

    // Case-sensitive. A literal counts when it opens with SELECT, INSERT, UPDATE, DELETE or
    // EXECUTE, or holds FROM, WHERE, ORDER BY, VALUES or SET as a whole word anywhere; lower-case
    // SQL does not match.
    static bool looksLikeSql(const QString &literal)
    {
        static const QRegularExpression sql(
            QStringLiteral("(^\\s*(SELECT|INSERT|UPDATE|DELETE|EXECUTE)\\b)|\\b(FROM|WHERE|ORDER BY|VALUES|SET)\\b"));
        return sql.match(literal).hasMatch();
    }

    // Each identifier is lower-cased before the lookup, so names must hold lower-case keys. An
    // identifier right after a dot is skipped, so for rs.id only rs is looked up.
    static bool mentionsAny(const QString &code, const QSet<QString> &names)
    {
        static const QRegularExpression word(QStringLiteral("(?<![\\w.])([A-Za-z_]\\w*)"));
        QRegularExpressionMatchIterator it = word.globalMatch(code);
        while (it.hasNext())
            if (names.contains(it.next().captured(1).toLower()))
                return true;
        return false;
    }

    // Names assigned (directly or through other names) from a request value.
    // The allow-list lookup is the one function whose result is trusted.
    QSet<QString> taintedNames() const
    {
        // Matches a whole statement of the form name = value or Set name = value, with an optional
        // index such as a(1) on the target.
        static const QRegularExpression assignment(
            QStringLiteral("^(?:Set\\s+)?([A-Za-z_]\\w*)(?:\\([^)]*\\))?\\s*=(?!=)(.*)$"),
            QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression trusted(QStringLiteral("^\\s*KitTabelaPermitida\\s*\\("),
                                                QRegularExpression::CaseInsensitiveOption);
        QSet<QString> tainted;
        // Passes repeat until one adds nothing, so the order of assignments does not matter. With
        // b = a before a = Request("x"), pass one taints a, pass two taints b and pass three ends.
        // Names are only ever added, so the loop ends.
        bool grew = true;
        while (grew) {
            grew = false;
            for (const Statement &s : m_statements) {
                const QRegularExpressionMatch m = assignment.match(s.blanked);
                if (!m.hasMatch())
                    continue;
                const QString name = m.captured(1).toLower();
                const QString value = m.captured(2);
                // A name already tainted is not checked again, and a value beginning with a
                // KitTabelaPermitida( call never taints its target.
                if (tainted.contains(name) || trusted.match(value).hasMatch())
                    continue;
                if (value.contains(requestSource()) || mentionsAny(value, tainted)) {
                    tainted.insert(name);
                    grew = true;
                }
            }
        }
        return tainted;
    }

    // Each "" pair in blanked becomes the next literal in order, so literals must be the
    // statement's own list.
    static QList<Token> tokenize(const QString &blanked, const QStringList &literals)
    {
        QList<Token> tokens;
        int literal = 0;
        for (qsizetype i = 0; i < blanked.size();) {
            const QChar c = blanked.at(i);
            if (c.isSpace()) {
                ++i;
            } else if (c == u'"') {
                // value() gives an empty text when there are more pairs than literals.
                tokens << Token{Token::Literal, literals.value(literal++)};
                i += 2;
            } else if (c.isLetterOrNumber() || c == u'_' || c == u'.') {
                qsizetype j = i;
                while (j < blanked.size() &&
                       (blanked.at(j).isLetterOrNumber() || blanked.at(j) == u'_' || blanked.at(j) == u'.'))
                    ++j;
                tokens << Token{Token::Word, blanked.mid(i, j - i)};
                i = j;
            } else {
                tokens << Token{Token::Symbol, QString(c)};
                ++i;
            }
        }
        return tokens;
    }

    // The operands joined by "&" around token i, as code text.
    static QString concatenationGroup(const QList<Token> &tokens, int i)
    {
        // Returns the index just past the operand that begins at start.
        auto operandEnd = [&](int start) {
            // An operand: a word (with a call's parentheses), a literal or a
            // parenthesised expression.
            int k = start;
            if (k >= tokens.size())
                return k;
            if (tokens.at(k).kind == Token::Symbol && tokens.at(k).text == QLatin1String("(")) {
                int depth = 0;
                for (; k < tokens.size(); ++k) {
                    if (tokens.at(k).text == QLatin1String("("))
                        ++depth;
                    else if (tokens.at(k).text == QLatin1String(")") && --depth == 0)
                        return k + 1;
                }
                return k;
            }
            ++k;
            if (k < tokens.size() && tokens.at(k).text == QLatin1String("(")) {
                int depth = 0;
                for (; k < tokens.size(); ++k) {
                    if (tokens.at(k).text == QLatin1String("("))
                        ++depth;
                    else if (tokens.at(k).text == QLatin1String(")") && --depth == 0)
                        return k + 1;
                }
            }
            return k;
        };
        auto operandStart = [&](int end) { // end: index of the operand's last token
            int k = end;
            // A closing parenthesis ends a parenthesised expression or a call. The walk back finds
            // the opening one and takes a word just before it as the called name.
            if (tokens.at(k).text == QLatin1String(")")) {
                int depth = 0;
                for (; k >= 0; --k) {
                    if (tokens.at(k).text == QLatin1String(")"))
                        ++depth;
                    else if (tokens.at(k).text == QLatin1String("(") && --depth == 0)
                        break;
                }
                if (k > 0 && tokens.at(k - 1).kind == Token::Word)
                    --k;
            }
            // Clamped to 0 when no opening parenthesis matches.
            return qMax(k, 0);
        };
        // E.g. the tokens sql = LIT & Request ( LIT ) with i = 2: the token before is =, so first
        // stays 2. Token 3 is &, and operandEnd(4) takes Request with its parentheses and returns
        // 8, the size, so the group is tokens 2 to 7.
        int first = i;
        int last = i + 1;
        // first > 1 leaves room for an operand before the &.
        while (first > 1 && tokens.at(first - 1).text == QLatin1String("&"))
            first = operandStart(first - 2);
        while (last + 1 < tokens.size() + 1 && last < tokens.size() && tokens.at(last).text == QLatin1String("&"))
            last = operandEnd(last + 1);
        QStringList parts;
        for (int k = first; k < last && k < tokens.size(); ++k)
            parts << (tokens.at(k).kind == Token::Literal ? QStringLiteral("\"\"") : tokens.at(k).text);
        return parts.join(u' ');
    }

    // writes chooses the side to return; a name both written and read appears in both sets.
    QSet<QString> sessionNames(bool writes) const
    {
        static const QRegularExpression session(QStringLiteral("\\bSession\\s*\\(\\s*\"([^\"]*)\"\\s*\\)(\\s*=(?!=))?"),
                                                QRegularExpression::CaseInsensitiveOption);
        QSet<QString> names;
        for (const Statement &s : m_statements) {
            // Literals are needed here: use the original code.
            QRegularExpressionMatchIterator it = session.globalMatch(s.code);
            while (it.hasNext()) {
                const QRegularExpressionMatch m = it.next();
                // "Session(x) = ..." at the start of a statement is a write;
                // "If Session(x) = ..." compares.
                const bool write = m.capturedStart(0) == 0 && !m.captured(2).isEmpty() && !s.expression;
                if (write == writes)
                    names.insert(m.captured(1).toUpper());
            }
        }
        return names;
    }

    // Splits one logical line into its code (string literals blanked) and
    // its literals; the comment, when there is one, goes to *comment.
    static void splitLine(const QString &line, QString *blanked, QStringList *literals, QString *comment)
    {
        // Appends to the outputs without clearing them, so the caller passes empty ones. E.g. x =
        // "a""b" ' note gives blanked x = "", the literal a"b and the comment note.
        bool inString = false;
        QString current;
        for (qsizetype i = 0; i < line.size(); ++i) {
            const QChar c = line.at(i);
            if (inString) {
                if (c == u'"') {
                    // A doubled quote inside a literal is one quote in its text and does not end
                    // the literal.
                    if (i + 1 < line.size() && line.at(i + 1) == u'"') {
                        current += u'"';
                        ++i;
                    } else {
                        inString = false;
                        *literals << current;
                        *blanked += QStringLiteral("\"\"");
                    }
                } else {
                    current += c;
                }
                continue;
            }
            if (c == u'"') {
                inString = true;
                current.clear();
            } else if (c == u'\'') {
                *comment = line.mid(i + 1).trimmed();
                // An apostrophe outside a literal starts a comment, so the rest of the line is not
                // scanned as code.
                return;
            } else {
                *blanked += c;
            }
        }
        // An unclosed literal is left out of *literals and only marked in blanked.
        if (inString)
            *blanked += QStringLiteral("\"<unterminated>");
    }

    // Statements of a logical line: split at ":" outside literals, except a
    // single-line If, which stays whole.
    static QStringList splitStatements(const QString &blanked)
    {
        // A one-line If has code after Then. Cutting it at ':' would separate the statements its
        // condition governs, so it is kept whole.
        static const QRegularExpression singleIf(QStringLiteral("^If\\b.*\\bThen\\s+\\S"),
                                                 QRegularExpression::CaseInsensitiveOption);
        if (singleIf.match(blanked).hasMatch())
            return {blanked};
        QStringList parts;
        // Splitting blanked text means a colon inside a literal never cuts; empty parts from :: or
        // a trailing colon are dropped.
        for (const QString &part : blanked.split(u':'))
            if (!part.trimmed().isEmpty())
                parts << part.trimmed();
        return parts;
    }

    // Updates m_open, the stack of open block kinds, for one statement, and records only the first
    // structural fault; once a fault exists, later statements are ignored.
    void block(const QString &statement, int line)
    {
        if (!m_structureFault.isEmpty())
            return;
        auto fault = [&](const QString &what) {
            m_structureFault = QStringLiteral("line %1: %2 (%3)").arg(line).arg(what, statement);
        };
        // Matched against the whole statement; patterns without ^ search anywhere in it.
        auto starts = [&](const char *pattern) {
            return QRegularExpression(QString::fromLatin1(pattern), QRegularExpression::CaseInsensitiveOption)
                .match(statement)
                .hasMatch();
        };
        // A closer must match the innermost open block, so For, If, Next gives For closed while If
        // is open.
        auto close = [&](const QString &kind) {
            if (m_open.isEmpty() || m_open.last() != kind)
                fault(QStringLiteral("%1 closed while %2 is open").arg(kind, m_open.isEmpty() ? QStringLiteral("nothing") : m_open.last()));
            else
                m_open.removeLast();
        };
        auto inside = [&](const QString &kind) { return m_open.contains(kind); };

        if (starts("^End\\s+If$"))
            return close(QStringLiteral("If"));
        if (starts("^End\\s+Select$"))
            return close(QStringLiteral("Select"));
        if (starts("^End\\s+Function$"))
            return close(QStringLiteral("Function"));
        if (starts("^End\\s+Sub$"))
            return close(QStringLiteral("Sub"));
        if (starts("^End\\s+Class$"))
            return close(QStringLiteral("Class"));
        if (starts("^End\\s+With$"))
            return close(QStringLiteral("With"));
        if (starts("^End\\s+Property$"))
            return close(QStringLiteral("Property"));
        // Next and Loop may carry text after them, as in Next i or Loop While x.
        if (starts("^Next\\b"))
            return close(QStringLiteral("For"));
        if (starts("^Loop\\b"))
            return close(QStringLiteral("Do"));
        if (starts("^Wend$"))
            return close(QStringLiteral("While"));
        // Else, ElseIf and Case check only the innermost block and leave the stack as it is.
        if (starts("^(ElseIf\\b.*\\bThen|Else)$")) {
            if (m_open.isEmpty() || m_open.last() != QLatin1String("If"))
                fault(QStringLiteral("Else outside If"));
            return;
        }
        if (starts("^Case\\b")) {
            if (m_open.isEmpty() || m_open.last() != QLatin1String("Select"))
                fault(QStringLiteral("Case outside Select"));
            return;
        }
        // Exit statements look through the whole stack, so Exit For inside an If inside a For is
        // accepted.
        if (starts("^Exit\\s+Function$") && !inside(QStringLiteral("Function")))
            return fault(QStringLiteral("Exit Function outside a Function"));
        if (starts("^Exit\\s+Sub$") && !inside(QStringLiteral("Sub")))
            return fault(QStringLiteral("Exit Sub outside a Sub"));
        if (starts("^Exit\\s+For$") && !inside(QStringLiteral("For")))
            return fault(QStringLiteral("Exit For outside a For"));
        if (starts("^Exit\\s+Do$") && !inside(QStringLiteral("Do")))
            return fault(QStringLiteral("Exit Do outside a Do"));

        static const QRegularExpression procedure(
            QStringLiteral("^(?:(?:Public|Private)\\s+)?(?:Default\\s+)?(Function|Sub|Property\\s+(?:Get|Let|Set))\\s+([A-Za-z_]\\w*)\\s*(?:\\((.*)\\))?\\s*$"),
            QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch p = procedure.match(statement);
        if (p.hasMatch()) {
            // Procedures are declared at page level (or in a class), never in a block.
            if (!(m_open.isEmpty() || (m_open.size() == 1 && m_open.first() == QLatin1String("Class"))))
                return fault(QStringLiteral("procedure inside a block"));
            // Property Get, Let and Set are reduced to Property; Function and Sub get one capital
            // letter, so FUNCTION becomes Function.
            const QString kind = p.captured(1).split(u' ').first();
            Procedure found{kind.left(1).toUpper() + kind.mid(1).toLower(), p.captured(2), {}};
            // E.g. ByVal a, ByRef b gives the parameters a and b.
            for (QString parameter : p.captured(3).split(u',', Qt::SkipEmptyParts)) {
                parameter = parameter.trimmed();
                parameter.remove(QRegularExpression(QStringLiteral("^(ByVal|ByRef)\\s+"),
                                                    QRegularExpression::CaseInsensitiveOption));
                found.parameters << parameter.trimmed();
            }
            // Members of a Class are pushed on the stack but kept out of the procedure list and
            // the page-level names.
            if (m_open.isEmpty()) {
                m_procedures << found;
                m_globals << found.name;
            }
            m_open << (found.kind.startsWith(QLatin1String("Property")) ? QStringLiteral("Property") : found.kind);
            return;
        }
        static const QRegularExpression classStart(QStringLiteral("^Class\\s+([A-Za-z_]\\w*)$"),
                                                   QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch k = classStart.match(statement);
        if (k.hasMatch()) {
            // Classes are accepted only at page level.
            if (!m_open.isEmpty())
                return fault(QStringLiteral("class inside a block"));
            m_globals << k.captured(1);
            m_open << QStringLiteral("Class");
            return;
        }
        // A block If ends with Then; a one-line If has code after Then and opens nothing; an If
        // with no Then anywhere is a fault. Do is tested before While, so Do While x opens a Do
        // that Loop closes, and For also matches For Each.
        if (starts("^If\\b.*\\bThen$"))
            m_open << QStringLiteral("If");
        else if (starts("^If\\b") && !starts("\\bThen\\b"))
            fault(QStringLiteral("If without Then"));
        else if (starts("^Select\\s+Case\\b"))
            m_open << QStringLiteral("Select");
        else if (starts("^For\\b"))
            m_open << QStringLiteral("For");
        else if (starts("^Do\\b"))
            m_open << QStringLiteral("Do");
        else if (starts("^While\\b"))
            m_open << QStringLiteral("While");
        else if (starts("^With\\b"))
            m_open << QStringLiteral("With");
    }

    void declarations(const QString &statement)
    {
        // Adds page-level Dim, Const, Public and Private names to m_globals; statements inside any
        // open block are ignored. E.g. Dim a(10), b gives a and b, and Const X = 5 gives X.
        static const QRegularExpression declaration(QStringLiteral("^(?:Dim|Const|Public|Private|ReDim)\\s+(.*)$"),
                                                    QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = declaration.match(statement);
        if (!m.hasMatch() || !m_open.isEmpty())
            return;
        if (statement.startsWith(QLatin1String("ReDim"), Qt::CaseInsensitive))
            return; // ReDim of a page-level array declares nothing new
        QString list = m.captured(1);
        // Removes each parenthesised part first, so commas inside bounds such as a(2, 3) do not
        // split names.
        list.remove(QRegularExpression(QStringLiteral("\\([^)]*\\)")));
        for (QString name : list.split(u',')) {
            name = name.section(u'=', 0, 0).trimmed();
            if (!name.isEmpty())
                m_globals << name;
        }
    }

    void parse(const QString &text)
    {
        static const QRegularExpression include(
            QStringLiteral("<!--\\s*#include\\s+(virtual|file)\\s*=\\s*\"([^\"]+)\"\\s*-->"),
            QRegularExpression::CaseInsensitiveOption);
        qsizetype position = 0;
        while (position < text.size()) {
            const qsizetype open = text.indexOf(QStringLiteral("<%"), position);
            // When open < 0 the rest of the text is taken as HTML, so includes after the last
            // block are found too.
            const QString html = text.mid(position, open < 0 ? -1 : open - position);
            QRegularExpressionMatchIterator it = include.globalMatch(html);
            while (it.hasNext()) {
                const QRegularExpressionMatch m = it.next();
                // file includes get a file: prefix; virtual ones are stored bare.
                m_includes << (m.captured(1).toLower() == QLatin1String("file") ? QStringLiteral("file:")
                                                                                 : QString()) +
                                  m.captured(2);
            }
            if (open < 0)
                break;
            const qsizetype close = text.indexOf(QStringLiteral("%>"), open + 2);
            if (close < 0) {
                // Parsing stops at once, so the unclosed-block check at the end is skipped and
                // this stays the fault.
                m_structureFault = QStringLiteral("<% without %>");
                return;
            }
            // 1-based line of the <%; e.g. a <% on the third line has two newlines before it.
            const int line = int(text.left(open).count(u'\n')) + 1;
            QString code = text.mid(open + 2, close - open - 2);
            // <%@ directives are not code and are skipped.
            if (code.startsWith(u'@')) {
                position = close + 2;
                continue;
            }
            // A <%= block holds one expression, so its lines are stored whole, with no statement
            // split, declarations or block tracking.
            const bool expression = code.startsWith(u'=');
            if (expression)
                code = code.mid(1);
            // A space or tab, an underscore and a newline join two physical lines, so the split
            // below sees them as one.
            code.replace(QRegularExpression(QStringLiteral("[ \\t]_[ \\t]*\\r?\\n")), QStringLiteral(" "));
            int number = line;
            for (const QString &physical : code.split(QRegularExpression(QStringLiteral("\\r?\\n")))) {
                QString blanked;
                QStringList literals;
                QString comment;
                splitLine(physical, &blanked, &literals, &comment);
                // Matched in the comment of any code line. The names after the colon are split at
                // commas, trimmed and appended.
                static const QRegularExpression requirement(QStringLiteral("^(Requer da pagina|Define):\\s*(.*)$"));
                const QRegularExpressionMatch r = requirement.match(comment);
                if (r.hasMatch()) {
                    QStringList names;
                    for (const QString &name : r.captured(2).split(u',', Qt::SkipEmptyParts))
                        names << name.trimmed();
                    (r.captured(1) == QLatin1String("Define") ? m_defines : m_needs) << names;
                }
                if (expression) {
                    if (!blanked.trimmed().isEmpty())
                        m_statements << Statement{physical.trimmed(), blanked.trimmed(), literals, number,
                                                  procedureOpen(), true};
                } else {
                    for (const QString &statement : splitStatements(blanked.trimmed())) {
                        // Literals of this statement only, in order.
                        QStringList own;
                        // E.g. a = "x" : b = "y" gives blanked a = "" : b = "". For b = "", one ""
                        // comes before it, so own is literals.mid(1, 1), which is y.
                        const int before = int(blanked.left(blanked.indexOf(statement)).count(QStringLiteral("\"\"")));
                        const int count = int(statement.count(QStringLiteral("\"\"")));
                        own = literals.mid(before, count);
                        declarations(statement);
                        const bool inProcedure = procedureOpen();
                        block(statement, number);
                        m_statements << Statement{physical.trimmed(), statement, own, number, inProcedure, false};
                    }
                }
                ++number;
            }
            position = close + 2;
        }
        // Reports the innermost block left open, and only when no earlier fault was found.
        if (m_structureFault.isEmpty() && !m_open.isEmpty())
            m_structureFault = QStringLiteral("%1 not closed at the end").arg(m_open.last());
    }

    // True while a Function, Sub or Property is anywhere on the stack, e.g. inside an If in a Sub.
    bool procedureOpen() const
    {
        return m_open.contains(QStringLiteral("Function")) || m_open.contains(QStringLiteral("Sub")) ||
               m_open.contains(QStringLiteral("Property"));
    }

    QStringList m_includes;
    QList<Procedure> m_procedures;
    QList<Statement> m_statements;
    // Names in the order found: page-level Dim/Const names, procedures and classes, with their
    // case as written.
    QStringList m_globals;
    // Stack of open block kinds, innermost last.
    QStringList m_open;
    QString m_structureFault;
    QStringList m_needs;
    QStringList m_defines;
};

/*
 * Table-driven tests of FirebirdNamedParameters::translate. It turns :NAME markers into ?
 * placeholders and returns the rewritten SQL, the distinct names in first-seen order, and, for
 * each placeholder, the index of its name in that list. Colons inside string literals, q''
 * literals, quoted identifiers and comments stay as text, as do a colon not followed by a name.
 * EXECUTE BLOCK and trigger bodies come back unchanged.
 */
#include "platform/FirebirdNamedParameters.h"

#include <gtest/gtest.h>

namespace {

// markers has one entry per ? in the rewritten SQL, in order, each an index into names.
struct TranslationCase
{
    const char *sql;
    const char *expected;
    QStringList names;
    QList<int> markers;
};

class NamedParameterTranslation : public testing::TestWithParam<TranslationCase>
{
};

TEST_P(NamedParameterTranslation, ReplacesOnlyMarkersInCode)
{
    const TranslationCase &c = GetParam();
    const FirebirdNamedParameters result = FirebirdNamedParameters::translate(QString::fromUtf8(c.sql));
    EXPECT_EQ(result.sql, QString::fromUtf8(c.expected));
    EXPECT_EQ(result.names, c.names);
    EXPECT_EQ(result.markers, c.markers);
}

// In the second case :tabela matches TABELA regardless of case, so names keeps two entries and
// markers reads {0, 1, 0}. Y_1$ shows that digits, underscores and dollar signs continue a name.
INSTANTIATE_TEST_SUITE_P(
    Cases, NamedParameterTranslation,
    testing::Values(
        TranslationCase{"SELECT * FROM T WHERE ID = :ID", "SELECT * FROM T WHERE ID = ?", {"ID"}, {0}},
        // the foreign-key probe binds :TABELA twice with one value
        TranslationCase{"WHERE B.X = :TABELA AND B.F = :CAMPO AND C.R = :tabela",
                        "WHERE B.X = ? AND B.F = ? AND C.R = ?",
                        {"TABELA", "CAMPO"},
                        {0, 1, 0}},
        TranslationCase{
            "SELECT ':NAO' FROM T WHERE A = :SIM", "SELECT ':NAO' FROM T WHERE A = ?", {"SIM"}, {0}},
        TranslationCase{"SELECT 'it''s :X' FROM T", "SELECT 'it''s :X' FROM T", {}, {}},
        TranslationCase{"SELECT \"A:B\" FROM T -- :C\nWHERE D = :E /* :F */",
                        "SELECT \"A:B\" FROM T -- :C\nWHERE D = ? /* :F */",
                        {"E"},
                        {0}},
        TranslationCase{
            "SELECT q'{ :X }' FROM T WHERE Y=:Y_1$", "SELECT q'{ :X }' FROM T WHERE Y=?", {"Y_1$"}, {0}},
        TranslationCase{"UPDATE T SET A=:A,B=:B WHERE K=:K",
                        "UPDATE T SET A=?,B=? WHERE K=?",
                        {"A", "B", "K"},
                        {0, 1, 2}},
        // a lone colon, a time literal and a digit after the colon are not markers
        TranslationCase{"SELECT '10:30', 1 : 2, :9 FROM T", "SELECT '10:30', 1 : 2, :9 FROM T", {}, {}},
        // PSQL keeps its own :variables
        TranslationCase{"EXECUTE BLOCK AS DECLARE X INT; BEGIN SELECT 1 FROM RDB$DATABASE INTO :X; END",
                        "EXECUTE BLOCK AS DECLARE X INT; BEGIN SELECT 1 FROM RDB$DATABASE INTO :X; END",
                        {},
                        {}},
        TranslationCase{
            "/* trigger */ create or alter trigger T_BI for T before insert as begin new.A = :x; end",
            "/* trigger */ create or alter trigger T_BI for T before insert as begin new.A = :x; end",
            {},
            {}}));

} // namespace

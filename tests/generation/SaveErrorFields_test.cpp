/*
 * Checks how SaveErrorFields links a database save error to the form column it belongs to. The
 * parameterised test passes trigger source text to fromTriggerSource and compares the returned
 * rules, by position, with expected exception and column pairs. The plain test asks checkedColumn
 * which table column a CHECK constraint refers to. Names come back upper-cased, so lower-case
 * trigger text still matches upper-case expectations.
 */
#include "generation/SaveErrorFields.h"

#include <gtest/gtest.h>

namespace {

// One trigger scenario. name becomes the instance suffix, so it must be a valid identifier and
// unique in triggerCases; rules is the exact expected list, in order.
struct TriggerCase
{
    const char *name;
    const char *source;
    QList<SaveErrorFields::Rule> rules;
};

class TriggerSourceTest : public testing::TestWithParam<TriggerCase>
{
};

TEST_P(TriggerSourceTest, EachExceptionBelongsToTheFirstNewColumnOfItsCondition)
{
    const QList<SaveErrorFields::Rule> rules = SaveErrorFields::fromTriggerSource(QString::fromUtf8(GetParam().source));
    // Fatal on mismatch, so the indexed loop never reads past the shorter list.
    ASSERT_EQ(rules.size(), GetParam().rules.size());
    for (int i = 0; i < rules.size(); ++i) {
        EXPECT_EQ(rules[i].name, GetParam().rules[i].name);
        EXPECT_EQ(rules[i].column, GetParam().rules[i].column);
    }
}

// The cases cover one rule per exception in source order, the first NEW column when two are
// compared (HORAFIM before HORAINICIO), a repeated exception keeping its first column, a condition
// with no NEW column giving no rule, and commented-out code being skipped.
const TriggerCase triggerCases[] = {
    {"one_check_per_exception",
     "AS BEGIN\n  IF (TRIM(NEW.CPF) <> '' AND NOT CPF_VALIDO(NEW.CPF)) THEN\n    EXCEPTION E_CPF_INVALIDO;\n"
     "  IF (NEW.DATANASCIMENTO > CURRENT_DATE) THEN\n    EXCEPTION E_NASCIMENTO_FUTURO;\nEND",
     {{QStringLiteral("E_CPF_INVALIDO"), QStringLiteral("CPF")},
      {QStringLiteral("E_NASCIMENTO_FUTURO"), QStringLiteral("DATANASCIMENTO")}}},
    {"two_columns_compared_take_the_first",
     "AS BEGIN IF (NEW.horafim <= NEW.horainicio) THEN exception e_horario_invalido; END",
     {{QStringLiteral("E_HORARIO_INVALIDO"), QStringLiteral("HORAFIM")}}},
    {"same_exception_twice_keeps_the_first",
     "AS BEGIN IF (NEW.VALORCUSTO < 0) THEN EXCEPTION E_VALOR_NEGATIVO;\n"
     "IF (NEW.VALORVENDA < 0) THEN EXCEPTION E_VALOR_NEGATIVO; END",
     {{QStringLiteral("E_VALOR_NEGATIVO"), QStringLiteral("VALORCUSTO")}}},
    {"condition_without_new_column_gives_no_field",
     "AS BEGIN IF (EXISTS (SELECT 1 FROM ATENDIMENTOS A WHERE A.SITUACAO <> 'ABERTO')) THEN\n"
     "  EXCEPTION E_ATENDIMENTO_FINALIZADO; END",
     {}},
    {"commented_out_code_is_ignored",
     "AS BEGIN /* IF (NEW.EMAIL = '') THEN EXCEPTION E_EMAIL; */\n-- IF (NEW.CPF = '') THEN EXCEPTION E_CPF;\n"
     "NEW.TOTAL = 0; END",
     {}},
};

// The name generator labels each instance with TriggerCase::name instead of its index.
INSTANTIATE_TEST_SUITE_P(SaveErrorFields, TriggerSourceTest, testing::ValuesIn(triggerCases),
                         [](const testing::TestParamInfo<TriggerCase> &info) { return std::string(info.param.name); });

// The answer is the first listed column in the constraint text, not in list order: DESCONTO wins
// over VALOR in the second check. When no column is named, as with the date literal, an empty
// QString comes back.
TEST(SaveErrorFieldsTest, ACheckConstraintBelongsToTheFirstTableColumnItNames)
{
    const QStringList columns{QStringLiteral("ID"), QStringLiteral("VALOR"), QStringLiteral("DESCONTO")};
    EXPECT_EQ(SaveErrorFields::checkedColumn(QStringLiteral("CHECK (VALOR >= 0)"), columns), QStringLiteral("VALOR"));
    EXPECT_EQ(SaveErrorFields::checkedColumn(QStringLiteral("check (desconto between 0 and valor)"), columns),
              QStringLiteral("DESCONTO"));
    EXPECT_EQ(SaveErrorFields::checkedColumn(QStringLiteral("CHECK (CURRENT_DATE > DATE '2000-01-01')"), columns),
              QString());
}

} // namespace

/*
 * Drives the visual record editor over a separate source database. SetUp creates a PACIENTE table
 * with one row there, points the block's statement at it, marks ID as key, gives every field of
 * the block a width of 200 and one dropdown line, opens the page and only then builds the editor.
 * Tests rebuild the form, look controls up by their generated names, and check browsing and
 * inserting, the storing of dragged places and sizes, and the report of an unreachable source.
 * TearDown destroys the editor before the fixture's members and databases are torn down.
 */
#include "repository/RepositoryTestDatabase.h"
#include "repository/RulesFixture.h"
#include "shell/ui/WidgetTestApplication.h"
#include "support/QtPrinting.h"
#include "support/TemporaryDatabase.h"

#include "tools/ui/TForm1.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

namespace {

// The block PACIENTE of "Pacientes" over a source table of that name: ID
// (the key), NOME and CPF on line 1 and OBS on line 2 are marked for the
// form; IP2 is not.
class VisualRecordEditorTest : public RulesFixture
{
  protected:
    void SetUp() override
    {
        widgetTestApplication();
        // The table and its row must exist before the editor is built, since rebuild() reads the
        // record through the block's statement.
        source.connection().executeImmediate(QStringLiteral(
            "CREATE TABLE PACIENTE (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(60), CPF VARCHAR(14), "
            "OBS VARCHAR(200))"));
        source.connection().executeImmediate(
            QStringLiteral("INSERT INTO PACIENTE (ID, NOME, CPF) VALUES (1, 'Ana Lima', '123')"));
        run(QStringLiteral("UPDATE TABELAS SET STRINGSQL = 'SELECT * FROM PACIENTE' WHERE INDICE = :B"),
            {{QStringLiteral("B"), paciente}});
        run(QStringLiteral("UPDATE CAMPOS SET CHAVEPRIMARIA = 'S' WHERE INDICE = :I"), {{QStringLiteral("I"), campoId}});
        // Width 200 and one dropdown line give each box the 200 by 18 size the tests expect.
        run(QStringLiteral("UPDATE CAMPOS SET COMPRIMENTOEDIT = 200, DROPDOWNCOUNT = 1, NUMERO = INDICE "
                           "WHERE TABELA = :B"),
            {{QStringLiteral("B"), paciente}});
        // Points dados' source connection at the temporary database; the failing test swaps these
        // parameters before it rebuilds.
        dados->BancoOrigem().setParameters(source.parameters());
        openPage(pacientes, paciente);
        editor = std::make_unique<TForm1>(*dados, ui);
    }

    void TearDown() override { editor.reset(); }

    QVariant stored(const QString &sql) { return committed(sql); }

    // A mouse event `offset` away from where the control stood when the
    // drag began (the control moves under the mouse meanwhile).
    void send(QWidget *target, const QPoint &origin, QEvent::Type type, const QPoint &offset,
              Qt::KeyboardModifiers held)
    {
        const QPoint global = origin + offset;
        QMouseEvent event(type, target->mapFromGlobal(global), global, Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, held);
        QCoreApplication::sendEvent(target, &event);
    }

    TemporaryDatabase source{3, QStringLiteral("origem.fdb")};
    std::unique_ptr<TForm1> editor;
};

TEST_F(VisualRecordEditorTest, BuildsAWorkingFormOfTheMarkedFields)
{
    // On failure the state line holds the reason, streamed into the test message.
    ASSERT_TRUE(editor->rebuild()) << editor->estado()->text().toStdString();
    for (const char *name : {"vsDbEditID", "vsDbEditNOME", "vsDbEditCPF", "vsDbEditOBS", "vsLabelNOME"})
        EXPECT_NE(editor->control(QString::fromLatin1(name)), nullptr) << name;
    // IP2 is not marked, so no box is made for it.
    EXPECT_EQ(editor->control(QStringLiteral("vsDbEditIP2")), nullptr);
    EXPECT_EQ(editor->control(QStringLiteral("vsDbEditNOME"))->geometry(), QRect(440, 24, 200, 18));
    EXPECT_EQ(editor->control(QStringLiteral("vsDbEditOBS"))->geometry().topLeft(), QPoint(140, 48));
    auto *nome = qobject_cast<QLineEdit *>(editor->control(QStringLiteral("vsDbEditNOME")));
    ASSERT_NE(nome, nullptr);
    EXPECT_EQ(nome->text(), QStringLiteral("Ana Lima"));
    EXPECT_EQ(editor->estado()->text(), QStringLiteral("Navegando..."));
    // While browsing the confirm button is off.
    EXPECT_FALSE(editor->button(QStringLiteral("Confirmar"))->isEnabled());

    // Inserting changes the state line and turns off the insert button until the record is
    // confirmed.
    editor->button(QStringLiteral("Incluir"))->click();
    EXPECT_EQ(editor->estado()->text(), QStringLiteral("Incluindo..."));
    EXPECT_FALSE(editor->button(QStringLiteral("Incluir"))->isEnabled());
    // Each box is typed in and left with Enter, as a person fills the form.
    auto *id = qobject_cast<QLineEdit *>(editor->control(QStringLiteral("vsDbEditID")));
    id->setText(QStringLiteral("2"));
    QTest::keyClick(id, Qt::Key_Return);
    nome->setText(QStringLiteral("Bruno Reis"));
    QTest::keyClick(nome, Qt::Key_Return);
    editor->button(QStringLiteral("Confirmar"))->click();
    EXPECT_EQ(editor->estado()->text(), QStringLiteral("Navegando..."));
    // Committed: another connection sees it.
    FirebirdConnection other(source.parameters());
    other.open();
    EXPECT_EQ(scalar(other, QStringLiteral("SELECT NOME FROM PACIENTE WHERE ID = 2")).toString(),
              QStringLiteral("Bruno Reis"));
}

TEST_F(VisualRecordEditorTest, DraggingStoresThePlaceAndResizingTheSizeInTheFieldRow)
{
    ASSERT_TRUE(editor->rebuild());
    QWidget *nome = editor->control(QStringLiteral("vsDbEditNOME"));
    const QPoint nomeOrigin = nome->mapToGlobal(QPoint(0, 0));
    // Ctrl-drag moves the box: from (440, 24) a move of -140 and +26 lands at (300, 50), stored as
    // ESQUERDA 300, TOPO 50 and LINHA 2.
    send(nome, nomeOrigin, QEvent::MouseButtonPress, QPoint(5, 5), Qt::ControlModifier);
    send(nome, nomeOrigin, QEvent::MouseMove, QPoint(5 - 140, 5 + 26), Qt::ControlModifier);
    send(nome, nomeOrigin, QEvent::MouseButtonRelease, QPoint(5 - 140, 5 + 26), Qt::ControlModifier);
    EXPECT_EQ(nome->pos(), QPoint(300, 50));
    EXPECT_EQ(stored(QStringLiteral("SELECT ESQUERDA || ' ' || TOPO || ' ' || LINHA FROM CAMPOS WHERE CAMPO = 'NOME'"))
                  .toString(),
              QStringLiteral("300 50 2"));

    QWidget *cpf = editor->control(QStringLiteral("vsDbEditCPF"));
    const QPoint cpfOrigin = cpf->mapToGlobal(QPoint(0, 0));
    // Shift-drag resizes: releasing 20 right and 22 down grows 200 by 18 to 220 by 40, stored as
    // COMPRIMENTOEDIT 220 and DROPDOWNCOUNT 2.
    send(cpf, cpfOrigin, QEvent::MouseButtonPress, QPoint(5, 5), Qt::ShiftModifier);
    send(cpf, cpfOrigin, QEvent::MouseButtonRelease, QPoint(5 + 20, 5 + 22), Qt::ShiftModifier);
    EXPECT_EQ(cpf->size(), QSize(220, 40));
    EXPECT_EQ(stored(QStringLiteral("SELECT COMPRIMENTOEDIT || ' ' || DROPDOWNCOUNT FROM CAMPOS WHERE CAMPO = 'CPF'"))
                  .toString(),
              QStringLiteral("220 2"));

    // The next build shows what was stored: 18 high per DROPDOWNCOUNT.
    dados->Campos().refresh();
    ASSERT_TRUE(editor->rebuild());
    EXPECT_EQ(editor->control(QStringLiteral("vsDbEditCPF"))->size(), QSize(220, 36));
    EXPECT_EQ(editor->control(QStringLiteral("vsDbEditNOME"))->pos(), QPoint(300, 50));
}

TEST_F(VisualRecordEditorTest, AnUnreachableSourceSaysWhyInTheStateLine)
{
    // A database file that does not exist in the same folder; rebuild() fails, explains itself in
    // the state line, and leaves no controls.
    dados->BancoOrigem().setParameters(ConnectionParameters(source.folder() + QStringLiteral("/nao-existe.fdb"), 3,
                                                            QStringLiteral("SYSDBA"), QString()));
    EXPECT_FALSE(editor->rebuild());
    EXPECT_TRUE(editor->estado()->text().startsWith(QStringLiteral("Formulário incompleto: ")));
    EXPECT_EQ(editor->control(QStringLiteral("vsDbEditNOME")), nullptr);
}

} // namespace

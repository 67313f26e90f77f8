/*
 * Builds the modal form for a new project and turns it into a project. The constructor stacks
 * labelled rows in a QFormLayout, caps the text lengths and fills every widget from
 * NewProjectForm::initial(). form() and setForm() copy values between the widgets and a
 * NewProjectForm. criarClick() passes form() to NewProject::create inside m_context.run, and only
 * when that yields a value does it run the driver's BitBtn12Click and accept the dialog.
 */
#include "wizards/ui/TProjetoNovo.h"

#include "generation/GenerationDriver.h"
#include "shell/ui/WorkspaceContext.h"
#include "wizards/NewProject.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TProjetoNovo::TProjetoNovo(WorkspaceContext &context, QWidget *parent) : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("ProjetoNovo"));
    setWindowTitle(QStringLiteral("Criar Novo Projeto"));
    auto *fields = new QFormLayout;
    m_projeto = addEdit(fields, "w_Projeto", QStringLiteral("Nome do Projeto"));
    m_caminho = addEdit(fields, "w_Caminho", QStringLiteral("Caminho de Gravação"));
    m_banco = addEdit(fields, "w_Banco", QStringLiteral("Banco de Dados"));
    m_senha = addEdit(fields, "w_Senha", QStringLiteral("Senha"));
    m_dialeto = addChoice(fields, "w_Dialeto", QStringLiteral("Dialeto"), NewProjectForm::dialetos());
    m_largura = addEdit(fields, "w_Largura", QStringLiteral("Largura da Página"));
    m_titulo = addEdit(fields, "w_Titulo", QStringLiteral("Titulo do Projeto"));
    m_logoMarca = addPicture(fields, "w_LogoMarca", QStringLiteral("Logomarca do Projeto"));
    m_tipoMenu = addChoice(fields, "w_TipoMenu", QStringLiteral("Tipo do Menu"), NewProjectForm::tiposMenu());
    m_panoFundo = addPicture(fields, "w_PanoFundo", QStringLiteral("Img Pano de Fundo"));
    m_site = addEdit(fields, "w_Site", QStringLiteral("Site"));
    m_linguagem = addChoice(fields, "w_Linguagem", QStringLiteral("Linguagem"), NewProjectForm::linguagens());
    // The widths of the PROJETO columns: what does not fit is not typed.
    m_projeto->setMaxLength(30);
    m_caminho->setMaxLength(100);
    m_banco->setMaxLength(60);
    m_senha->setMaxLength(20);
    // The password is typed hidden, but form() still reads it in full from text().
    m_senha->setEchoMode(QLineEdit::Password);
    m_titulo->setMaxLength(100);
    m_logoMarca->setMaxLength(100);
    m_panoFundo->setMaxLength(100);
    m_site->setMaxLength(100);

    auto *buttons = new QDialogButtonBox;
    m_criar = buttons->addButton(QStringLiteral("Criar"), QDialogButtonBox::ActionRole);
    m_criar->setObjectName(QStringLiteral("BotaoCriar"));
    // As the default button, Criar is pressed by Enter in any of the line edits.
    m_criar->setDefault(true);
    // The Cancel button keeps its reject role, so it emits rejected and closes the dialog through
    // reject().
    buttons->addButton(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    // Criar has ActionRole, so clicking it never closes the dialog by itself; only criarClick
    // decides whether to accept.
    connect(m_criar, &QPushButton::clicked, this, &TProjetoNovo::criarClick);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(buttons);
    // This must come after every widget exists, because setForm writes into all of them.
    setForm(NewProjectForm::initial());
}

bool TProjetoNovo::run(WorkspaceContext &context, QWidget *parent)
{
    TProjetoNovo dialog(context, parent);
    // Only accept() in criarClick gives Accepted, so Cancel or closing the window returns false.
    return dialog.exec() == QDialog::Accepted;
}

QLineEdit *TProjetoNovo::addEdit(QFormLayout *layout, const char *name, const QString &caption)
{
    // The widget has no parent until the form layout is installed in the dialog's layout, which
    // reparents it.
    auto *edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    layout->addRow(caption, edit);
    return edit;
}

QComboBox *TProjetoNovo::addChoice(QFormLayout *layout, const char *name, const QString &caption,
                                   const QStringList &choices)
{
    auto *box = new QComboBox;
    box->setObjectName(QString::fromLatin1(name));
    // Until setForm selects a value, the first choice in the list is the current one.
    box->addItems(choices);
    layout->addRow(caption, box);
    return box;
}

// A picture's path, typed or chosen with the file dialog.
QLineEdit *TProjetoNovo::addPicture(QFormLayout *layout, const char *name, const QString &caption)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    auto *choose = new QPushButton(QStringLiteral("..."));
    // The button's name is the field's name plus "Arquivo", for example "w_LogoMarcaArquivo".
    choose->setObjectName(QString::fromLatin1(name) + QStringLiteral("Arquivo"));
    // The file dialog opens at the path already typed, and the lambda uses the edit pointer
    // captured when the row was built.
    connect(choose, &QPushButton::clicked, this, [this, edit, caption] {
        const QString file = QFileDialog::getOpenFileName(
            this, caption, edit->text(), QStringLiteral("Imagens (*.jpg *.jpeg *.png *.gif *.bmp)"));
        // An empty result means the file dialog was cancelled, so the typed path stays as it was.
        if (!file.isEmpty())
            edit->setText(QDir::toNativeSeparators(file));
    });
    auto *row = new QHBoxLayout;
    // A stretch of 1 gives the path box all the spare width and keeps the "..." button narrow.
    row->addWidget(edit, 1);
    row->addWidget(choose);
    layout->addRow(caption, row);
    return edit;
}

NewProjectForm TProjetoNovo::form() const
{
    NewProjectForm form;
    form.nome = m_projeto->text();
    form.caminho = m_caminho->text();
    form.banco = m_banco->text();
    form.senha = m_senha->text();
    // Choice boxes give their current text rather than an index, so the form holds the visible
    // words.
    form.dialeto = m_dialeto->currentText();
    form.largura = m_largura->text();
    form.titulo = m_titulo->text();
    form.logoMarca = m_logoMarca->text();
    form.tipoMenu = m_tipoMenu->currentText();
    form.panoDeFundo = m_panoFundo->text();
    form.site = m_site->text();
    form.linguagem = m_linguagem->currentText();
    return form;
}

void TProjetoNovo::setForm(const NewProjectForm &form)
{
    m_projeto->setText(form.nome);
    m_caminho->setText(form.caminho);
    m_banco->setText(form.banco);
    m_senha->setText(form.senha);
    // For these non-editable boxes, setCurrentText only changes the selection when the text
    // matches an item; otherwise the previous choice stays.
    m_dialeto->setCurrentText(form.dialeto);
    m_largura->setText(form.largura);
    m_titulo->setText(form.titulo);
    m_logoMarca->setText(form.logoMarca);
    m_tipoMenu->setCurrentText(form.tipoMenu);
    m_panoFundo->setText(form.panoDeFundo);
    m_site->setText(form.site);
    m_linguagem->setCurrentText(form.linguagem);
}

void TProjetoNovo::criarClick()
{
    bool created = false;
    // created is read after run returns; it is true only if this lambda ran and create returned a
    // value.
    m_context.run([this, &created] {
        created = NewProject(m_context.dados).create(form()).has_value();
        // The function files are written only for a project that was actually created.
        if (created)
            m_context.driver.BitBtn12Click();
    });
    // After a refusal, nothing is cleared and the dialog stays open, so the user can correct the
    // fields and press Criar again.
    if (created)
        accept();
}

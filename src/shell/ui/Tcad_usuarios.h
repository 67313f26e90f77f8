#pragma once

#include <QDialog>
#include <QHash>
#include <QList>

#include "shell/ui/RowFieldDelegate.h"

class ColumnSelectionProxyModel;
class QDataWidgetMapper;
class QTabWidget;
class QTableView;
class RecordNavigator;
class RowSet;
class RowSetTableModel;
class TDados;
class UserInteraction;

// The user editor "Cadastro de Usuários": the designer's users and the
// projects each may open. The "Listagem" tab lists every user by name; the
// "Cadastro" tab edits the current one (a QDataWidgetMapper over the row
// set's model) together with the grid of the user's project links. Record
// navigators drive inserts, edits, deletes and posts.
//
// It works on the data module's row sets "UserEditorUsers" and
// "UserEditorProjectLinks", whose rules do the rest: the placeholder keys
// 9999 and 99999, the stamps with user 1, the project look-up ("Projeto não
// encontrado"), the one-way form of a typed password, and the commit after
// each post or delete with the return to the same row.
class Tcad_usuarios : public QDialog
{
    Q_OBJECT

  public:
    static const QString saveQuestion;

    Tcad_usuarios(TDados &dados, UserInteraction &interaction, QWidget *parent = nullptr);
    ~Tcad_usuarios() override;

    QTabWidget *tabs() const { return m_tabs; }
    QTableView *userGrid() const { return m_userGrid; }
    QTableView *linkGrid() const { return m_linkGrid; }
    ColumnSelectionProxyModel *linkColumns() const { return m_linkColumns; }
    RecordNavigator *userNavigator() const { return m_userNavigator; }
    RecordNavigator *linkNavigator() const { return m_linkNavigator; }
    // The "Cadastro" tab's editor of a USUARIOS column; nullptr when none.
    QWidget *editor(const QString &column) const { return m_editors.value(column.toUpper()); }

    // Puts what the "Cadastro" editors hold into the current user row (which
    // then enters editing); false when the row set refused a value.
    bool flushEditors();

  public slots:
    void done(int result) override;

  private:
    struct Binding
    {
        QString column;
        QWidget *editor;
    };

    QWidget *buildListing();
    QWidget *buildForm();
    QWidget *buildLinks();
    void addEditor(const QString &column, QWidget *editor, RowFieldDelegate::Kind kind);
    void openRowSets();
    void mapEditors();
    void showUser(int row);
    void userChosenInGrid(int row);
    bool postUserBeforeLink();
    void startLink();
    bool settlePendingEdits();

    TDados &m_dados;
    UserInteraction &m_interaction;
    RowSet &m_users;
    RowSet &m_links;
    RowSetTableModel *m_userModel;
    RowSetTableModel *m_linkModel;
    ColumnSelectionProxyModel *m_userColumns;
    ColumnSelectionProxyModel *m_linkColumns;
    RowFieldDelegate *m_delegate;
    QDataWidgetMapper *m_mapper;
    QTabWidget *m_tabs = nullptr;
    QTableView *m_userGrid = nullptr;
    QTableView *m_linkGrid = nullptr;
    RecordNavigator *m_userNavigator = nullptr;
    RecordNavigator *m_linkNavigator = nullptr;
    QList<Binding> m_bindings;
    QHash<QString, QWidget *> m_editors;
};

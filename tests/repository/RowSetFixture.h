#pragma once

#include "support/RecordingUserInteraction.h"
#include "support/TemporaryDatabase.h"

#include "platform/FirebirdConnection.h"
#include "platform/FirebirdStatement.h"
#include "platform/FirebirdTransaction.h"
#include "repository/RowSet.h"
#include "repository/RowSetDefinition.h"

#include <gtest/gtest.h>

#include <memory>

// A small catalogue in a fresh embedded database: groups and the items of
// each group, the item key filled by a generator through a trigger, NOME
// unique and VALOR not negative (so a post can be made to fail), CRIADO
// filled by the database.
//
//   ID GRUPO NOME      VALOR
//    1   1   Banana     2.50
//    2   1   Maçã       4.00
//    3   1   Uva        7.25
//    4   2   Cenoura    3.00
//    5   2   Abóbora    5.00
class RowSetFixture : public ::testing::Test
{
  protected:
    RowSetFixture() : transaction(db.connection())
    {
        FirebirdConnection &c = db.connection();
        c.executeImmediate(
            QStringLiteral("CREATE TABLE GRUPO (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(30))"));
        c.executeImmediate(QStringLiteral(
            "CREATE TABLE ITEM (ID INTEGER NOT NULL PRIMARY KEY, GRUPO INTEGER, NOME VARCHAR(40) NOT NULL "
            "UNIQUE, "
            "VALOR NUMERIC(9,2) CHECK (VALOR >= 0), CRIADO TIMESTAMP DEFAULT CURRENT_TIMESTAMP)"));
        c.executeImmediate(QStringLiteral("CREATE GENERATOR GEN_ITEM"));
        c.executeImmediate(QStringLiteral("CREATE TRIGGER ITEM_BI FOR ITEM BEFORE INSERT AS BEGIN "
                                          "IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(GEN_ITEM, 1); END"));
        c.executeImmediate(QStringLiteral(
            "INSERT INTO GRUPO (ID, NOME) SELECT 1, 'Frutas' FROM RDB$DATABASE UNION ALL "
            "SELECT 2, 'Legumes' FROM RDB$DATABASE UNION ALL SELECT 3, 'Vazio' FROM RDB$DATABASE"));
        for (const char *row :
             {"1, 'Banana', 2.5", "1, 'Maçã', 4", "1, 'Uva', 7.25", "2, 'Cenoura', 3", "2, 'Abóbora', 5"})
            c.executeImmediate(QStringLiteral("INSERT INTO ITEM (GRUPO, NOME, VALOR) VALUES (%1)")
                                   .arg(QString::fromUtf8(row)));
    }

    static RowSetDefinition itemDefinition()
    {
        RowSetDefinition definition;
        definition.name = QStringLiteral("Itens");
        definition.table = QStringLiteral("ITEM");
        definition.keyColumn = QStringLiteral("ID");
        definition.selectLines = {QStringLiteral("SELECT ID, GRUPO, NOME, VALOR, CRIADO"),
                                  QStringLiteral("FROM ITEM"), QStringLiteral("WHERE 1 = 1"),
                                  QStringLiteral("ORDER BY ID")};
        definition.filterLine = 2;
        definition.orderLine = 3;
        // No RETURNING: the row set asks for the key itself.
        definition.insertSql =
            QStringLiteral("INSERT INTO ITEM (GRUPO, NOME, VALOR) VALUES (:GRUPO, :NOME, :VALOR)");
        definition.modifySql =
            QStringLiteral("UPDATE ITEM SET GRUPO = :GRUPO, NOME = :NOME, VALOR = :VALOR WHERE ID = :OLD_ID");
        definition.deleteSql = QStringLiteral("DELETE FROM ITEM WHERE ID = :OLD_ID");
        definition.refreshSql =
            QStringLiteral("SELECT ID, GRUPO, NOME, VALOR, CRIADO FROM ITEM WHERE ID = :ID");
        return definition;
    }

    std::unique_ptr<RowSet> makeItems()
    {
        return std::make_unique<RowSet>(itemDefinition(), transaction, ui);
    }

    std::unique_ptr<RowSet> openItems()
    {
        std::unique_ptr<RowSet> items = makeItems();
        items->open();
        return items;
    }

    // What other sessions see: the first column of each row, read in a
    // transaction of its own (so only committed work shows).
    QVariantList committed(const QString &sql)
    {
        FirebirdTransaction reader(db.connection());
        FirebirdStatement query(reader, sql);
        query.execute();
        QVariantList values;
        while (query.next())
            values << query.value(0);
        reader.commit();
        return values;
    }

    QStringList committedNames()
    {
        QStringList names;
        for (const QVariant &name : committed(QStringLiteral("SELECT NOME FROM ITEM ORDER BY ID")))
            names << name.toString();
        return names;
    }

    TemporaryDatabase db;
    FirebirdTransaction transaction;
    RecordingUserInteraction ui;
};

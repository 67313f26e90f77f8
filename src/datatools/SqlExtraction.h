#pragma once

#include <QString>
#include <QStringList>

// Reading statements out of a model's answer, which may wrap them in code
// fences and comments. What comes out is only a candidate: whether it runs is
// decided by ReadOnlyQuery.
namespace SqlExtraction {

// The statement of an answer: the whole answer when it holds SELECT and no
// fence, otherwise the text inside the (sql) fence; blank lines around it
// dropped.
QString ExtrairSQL(const QString &text);

// The lines "--- SQL ENCONTRADO ---", every trimmed line of the text that
// starts with SELECT, INSERT, UPDATE, DELETE or CREATE (any letter case), and
// 21 dashes.
QStringList ListarSQL(const QString &text);

} // namespace SqlExtraction

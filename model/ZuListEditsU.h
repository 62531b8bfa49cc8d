#pragma once
// Changes of a project's status, label and tag lists that reach its documents in memory. A rename is
// written in a transaction and takes effect in memory only once committed; the documents that carry
// the item are then told through Op, so trees and outlines show the new name. A failed write is
// reported in an error box and changes nothing.
#include <QString>

class TZuProject;
class TZuProjectOperator;

bool RenameStatus(TZuProjectOperator& Op, TZuProject* Project, int StatusId, const QString& Name);
bool RenameLabel(TZuProjectOperator& Op, TZuProject* Project, int LabelId, const QString& Name);
bool RenameTag(TZuProjectOperator& Op, TZuProject* Project, int TagId, const QString& Name);
// Deletes the tag from the project (through the operator, which reports a failure) and from the
// documents in memory that carried it; true when deleted.
bool DeleteTag(TZuProjectOperator& Op, TZuProject* Project, int TagId);

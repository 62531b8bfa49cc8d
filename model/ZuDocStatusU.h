#pragma once
// A project's statuses (how far along a document is).
#include "model/ZuIdNameListU.h"

struct TZuDocStatus {
    TZuDocStatus(int id, const QString& name) : Id(id), Name(name) {}
    int Id;
    QString Name;
};

class TZuDocStatusList : public TZuIdNameList<TZuDocStatus> {
public:
    // The name of the status at position Id; empty when out of range.
    QString GetStatusName(int Id) const { return NameAt(Id); }
};

#pragma once
// What a file held that the word processor cannot keep, by kind with a count, so that the writer is
// told once on opening it and asked before a save overwrites the file.
#include <QMap>
#include <QString>

namespace word {

class UnkeptContent {
public:
    // kind: what the writer is told, in the plural ("drawn shapes").
    void add(const QString& kind, int count = 1);
    void merge(const UnkeptContent& other);
    bool isEmpty() const { return counts_.isEmpty(); }
    int count(const QString& kind) const { return counts_.value(kind); }
    void clear() { counts_.clear(); }

    // The notice shown when the file at path is opened (or inserted): each kind with its count.
    QString notice(const QString& path) const;
    // The question asked before a save overwrites the file.
    QString saveQuestion(const QString& path) const;

private:
    QString list() const;
    QMap<QString, int> counts_;
};

}  // namespace word

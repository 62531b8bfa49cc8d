#pragma once
// The shape shared by the status and the label lists: items (Id, Name) owned by the list, whose
// Id is also their position and the index of their icon.
#include <QString>

#include <memory>
#include <vector>

template <typename Item>
class TZuIdNameList {
public:
    Item* Add(int Id, const QString& Name)
    {
        items_.push_back(std::make_unique<Item>(Id, Name));
        return items_.back().get();
    }
    Item* GetItem(int Index) const { return items_.at(size_t(Index)).get(); }
    int Count() const { return int(items_.size()); }
    void Clear() { items_.clear(); }

protected:
    // The name is looked up by position: lists are always built in id order.
    QString NameAt(int Id) const { return Id >= 0 && Id < Count() ? items_[size_t(Id)]->Name : QString(); }

private:
    std::vector<std::unique_ptr<Item>> items_;
};

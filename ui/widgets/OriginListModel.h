#pragma once

#include <QAbstractListModel>
#include <string>
#include <vector>

namespace ui {

// The origins of "Box.txt" as the drop-down fields offer them: Windows-1251 entries kept in the
// program's sorted order, shown as text. One model serves every origin field, so a change in one
// window is seen in all.
class OriginListModel final : public QAbstractListModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OriginListModel)

public:
    explicit OriginListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    const std::vector<std::string>& entries() const { return m_entries; }
    // Replaces the entries; `entries` is taken in the order given.
    void setEntries(std::vector<std::string> entries);
    // Adds one entry at its sorted place, after equal entries.
    void insertSorted(std::string entry);

private:
    std::vector<std::string> m_entries;
};

}  // namespace ui

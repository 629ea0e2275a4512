#include "circulation/SearchPanel.h"

#include "circulation/CirculationRules.h"
#include "core/Colour.h"
#include "core/Dialogs.h"
#include "core/Module.h"
#include "core/Numbers.h"
#include "core/Units.h"
#include "ui/KeyPreview.h"
#include "ui/RecordList.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTimer>

namespace {

struct Layout
{
    const char *frame;
    const char *header;
    const char *caption;
    const char *list;
    const char *boxes[4];
    const char *captions[4];
    const char *headings[7];
};

const Layout CardLayout = {"fraSearch",
                           "lblClose",
                           "SEARCH CARD DETAILS",
                           "LvSearch",
                           {"txtSearch", "txtSearch1", "txtSearch2", "txtSearch3"},
                           {"Name", "Group", "Father", "Roll No."},
                           {"ID", "Name", "Group", "Roll No", "Card", "Father", "City"}};
const Layout BookLayout = {"fraSearch2",
                           "lblClose1",
                           "SEARCH BOOK DETAILS",
                           "LvBook",
                           {"txtSearch4", "txtSearch5", "txtSearch6", "txtSearch7"},
                           {"Title", "Author", "Subject", "Publisher"},
                           {"ID", "Title", "Author", "Publisher", "Subject", "Location", "Topice"}};

// What the panels list, in list order: the key, then the six shown columns.
const SearchPanelPages::Source CardRows = {"Card",
                                           "CardID",
                                           "CardID, Name, GroupName, RollNo, CardNo, OT11, OT13",
                                           1,
                                           {"Name", "GroupName", "OT11", "RollNo"}};
const SearchPanelPages::Source BookRows = {"Book",
                                           "BookID",
                                           "BookID, title, Author, Publisher, Subject, OT11, OT12",
                                           1,
                                           {"title", "Author", "Subject", "Publisher"}};

// The panels' failures, as the card search always showed them: the error in an information box.
void showError(const AppError &error)
{
    Dialogs::message(error.boxText(), Dialogs::Buttons::Ok, Dialogs::Icon::Information, QString());
}

const int BoxLefts[4] = {120, 2685, 4605, 6335};
const int BoxWidths[4] = {2565, 1920, 1725, 2280};

} // namespace

SearchPanel::SearchPanel(Kind kind, QWidget *host, int leftTwips, int topTwips)
    : QFrame(host), kind_(kind), pages_(kind == Kind::Card ? CardRows : BookRows)
{
    const Layout &layout = kind == Kind::Card ? CardLayout : BookLayout;
    setObjectName(QLatin1String(layout.frame));
    setGeometry(Units::twipsRect(leftTwips, topTwips, 8775, 4695));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);

    header_ = new QLabel(
        QLatin1String(layout.caption) + QString(38, QLatin1Char(' ')) + QLatin1Char('X'), this);
    header_->setObjectName(QLatin1String(layout.header));
    header_->setGeometry(Units::twipsRect(0, 0, 8775, 345));
    header_->setAutoFillBackground(true);
    QPalette band = header_->palette();
    band.setColor(QPalette::Window, Colour::toQColor(0x800000));
    band.setColor(QPalette::WindowText, Qt::white);
    header_->setPalette(band);
    QFont bold = header_->font();
    bold.setBold(true);
    header_->setFont(bold);
    header_->installEventFilter(this);

    // Keystrokes already waiting are taken in before the list reloads for the last of them.
    reloadTimer_ = new QTimer(this);
    reloadTimer_->setSingleShot(true);
    reloadTimer_->setInterval(0);
    connect(reloadTimer_, &QTimer::timeout, this, &SearchPanel::reload);

    for (int i = 0; i < 4; ++i) {
        auto *caption = new QLabel(QLatin1String(layout.captions[i]), this);
        caption->setGeometry(Units::twipsRect(BoxLefts[i], 405, BoxWidths[i], 195));
        auto *box = new QLineEdit(this);
        box->setObjectName(QLatin1String(layout.boxes[i]));
        box->setGeometry(Units::twipsRect(BoxLefts[i], 600, BoxWidths[i], 390));
        box->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, reloadTimer_, qOverload<>(&QTimer::start));
        filters_ << box;
    }

    list_ = new RecordList(this);
    list_->setObjectName(QLatin1String(layout.list));
    list_->setGeometry(Units::twipsRect(120, 1080, 8535, 3540));
    QStringList headings;
    for (const char *heading : layout.headings)
        headings << QLatin1String(heading);
    list_->setColumns(headings, {0, 2000, 1000, 1800, 1000, 1000, 1300});
    list_->installEventFilter(this);
    // The user's clicks and scrolls, which let reads go on after one failed.
    list_->viewport()->installEventFilter(this);
    list_->verticalScrollBar()->installEventFilter(this);
    // The next page once the list is scrolled to the last row held; after the scroll, so that the
    // view is not filled while it moves.
    connect(
        list_->verticalScrollBar(), &QScrollBar::valueChanged, this,
        [this] {
            const QScrollBar *bar = list_->verticalScrollBar();
            if (bar->maximum() > 0 && bar->value() == bar->maximum())
                readMore(false);
        },
        Qt::QueuedConnection);
    // Only the card list picks on a double-click; in the book list it merely selects.
    if (kind == Kind::Card)
        connect(list_, &RecordList::doubleClicked, this, &SearchPanel::pick);
    hide();
}

void SearchPanel::open()
{
    show();
    raise();
    filters_.first()->setFocus();
}

void SearchPanel::reload()
{
    reloadTimer_->stop();
    std::array<QString, 4> typed;
    for (size_t box = 0; box < typed.size(); ++box)
        typed[box] = filters_[int(box)]->text();
    try {
        Module::open(Module::CompanyDb);
        // The rows go only once they are read, so a failure leaves the list as it was.
        showRows(pages_.first(Module::CompanyDb, typed), false);
    } catch (const AppError &error) {
        readsHeld_ = true;
        showError(error);
    }
}

void SearchPanel::readMore(bool toEnd)
{
    if (pages_.complete() || readsHeld_)
        return;
    try {
        // The whole catalogue takes a moment on a small PC: the user sees that the program works.
        // Set inside the try, so that it is gone before a failure's box, where the program waits
        // for the user.
        if (toEnd)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto restore = qScopeGuard([toEnd] {
            if (toEnd)
                QApplication::restoreOverrideCursor();
        });
        Module::open(Module::CompanyDb);
        SearchPanelPages::Next next = pages_.next(Module::CompanyDb, toEnd);
        if (next.replacesHeld) {
            const int top = list_->indexAt(QPoint(0, 0)).row();
            showRows(std::move(next.rows), true);
            if (top > 0 && top < list_->records()->size())
                list_->scrollTo(list_->records()->index(top, 0), QAbstractItemView::PositionAtTop);
        } else if (!next.rows.empty()) {
            list_->records()->appendRows(std::move(next.rows));
        }
    } catch (const AppError &error) {
        readsHeld_ = true;
        showError(error);
    }
}

void SearchPanel::showRows(ListRows rows, bool keepCurrent)
{
    // The row the user selected stays selected where the rows still hold its key; the row Qt
    // makes current when the list gets the focus is no choice of the user's, and is kept only
    // where the same query is read again.
    const QModelIndex current = list_->currentIndex();
    const bool selected = current.isValid() && list_->selectionModel()->isSelected(current);
    int kept = -1;
    if (current.isValid() && (selected || keepCurrent)) {
        const QByteArray key = list_->records()->text(current.row(), 0).toUtf8();
        for (int row = 0; row < rows.size() && kept < 0; ++row)
            if (rows.utf8(row, 0) == key)
                kept = row;
        // The same rows read again without it (another desk deleted it, or moved it out of the
        // filter): the cursor stays where it stood, so that Enter and Down go on from there.
        if (kept < 0 && keepCurrent && rows.size() > 0)
            kept = std::min(current.row(), int(rows.size()) - 1);
    }
    list_->records()->setRows(std::move(rows));
    if (kept < 0)
        return;
    const QModelIndex row = list_->records()->index(kept, 0);
    if (selected)
        list_->setCurrentIndex(row);
    else
        list_->selectionModel()->setCurrentIndex(row, QItemSelectionModel::NoUpdate);
}

bool SearchPanel::passesRowsHeld(const QKeyEvent *key) const
{
    const int row = list_->currentIndex().row();
    const int last = list_->records()->size() - 1;
    switch (key->key()) {
    case Qt::Key_Down:
        return row >= last;
    case Qt::Key_PageDown:
        return row + list_->rowsInView() >= last;
    default:
        return false;
    }
}

bool SearchPanel::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        readsHeld_ = false;
        break;
    default:
        break;
    }
    if (watched == header_ && event->type() == QEvent::MouseButtonPress) {
        hide();
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    const bool down =
        key->key() == Qt::Key_Down && filters_.contains(qobject_cast<QLineEdit *>(watched));
    // A key for the list acts on the list for all the text typed before it.
    if ((watched == list_ || down) && reloadTimer_->isActive())
        reload();
    if (watched == list_) {
        if (KeyPreview::isEnter(key)) {
            pick(list_->currentIndex());
            return true;
        }
        if (key->key() == Qt::Key_End)
            readMore(true);
        else if (passesRowsHeld(key))
            readMore(false);
        return false;
    }
    if (down) {
        list_->setFocus(Qt::TabFocusReason);
        // The list comes in on its first row, where it has none current, as an item view's own
        // focus handling does: not selected, so a reload does not keep it.
        if (!list_->currentIndex().isValid() && list_->records()->size() > 0)
            list_->selectionModel()->setCurrentIndex(list_->records()->index(0, 0),
                                                     QItemSelectionModel::NoUpdate);
        return true;
    }
    return false;
}

void SearchPanel::pick(const QModelIndex &row)
{
    // The row the user chose, or nothing: a list reloaded without it has none selected.
    if (!row.isValid())
        return;
    const double key = Numbers::leadingValue(list_->records()->text(row.row(), 0));
    try {
        Database &db = Module::open(Module::CompanyDb);
        const auto number = kind_ == Kind::Card ? CirculationRules::pickedCardNo(db, key)
                                                : CirculationRules::pickedAccessionNo(db, key);
        // A record deleted since the list was filled: the panel stays as it is.
        if (number)
            emit picked(*number);
    } catch (const AppError &error) {
        showError(error);
    }
}

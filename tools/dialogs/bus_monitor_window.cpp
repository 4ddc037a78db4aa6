// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/dialogs/bus_monitor_window.h"

#include "owl/file_dialog.h"
#include "owl/window.h"
#include "tools/dialogs/line_trace_view.h"
#include "tools/dialogs/monitor_texts.h"

#include <QAbstractListModel>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

// The decoded events as list entries: time and text, e.g. "12,5 µs  0xA0 W ACK".
class MonitorEventModel : public QAbstractListModel {
public:
    explicit MonitorEventModel(const BusMonitor& monitor, QObject* parent)
        : QAbstractListModel(parent), monitor_(monitor) {}

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : rows_; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) {
            return {};
        }
        const I2cEvent& e = monitor_.events()[static_cast<std::size_t>(index.row())];
        return QString::fromStdString(MonitorTimeText(e.at - monitor_.origin()) + "   " +
                                      I2cEventText(e));
    }

    // The monitor changed: entries left the front (or all went), or came in.
    void follow(std::size_t dropped) {
        const int now = static_cast<int>(monitor_.events().size());
        if (dropped > 0 || now < rows_) {
            beginResetModel();
            rows_ = now;
            endResetModel();
        } else if (now > rows_) {
            beginInsertRows({}, rows_, now - 1);
            rows_ = now;
            endInsertRows();
        }
    }

private:
    const BusMonitor& monitor_;
    int rows_ = 0;
};

namespace {

constexpr int kScrollSteps = 10000;

TOpenSaveDialog::TData vcdDialogData(OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT,
                                     "Zapis linii VCD (*.VCD)|*.vcd|Wszystkie pliki (*.*)|*.*|",
                                     nullptr, "", "vcd");

QPushButton* Button(const char* text, QWidget* parent) {
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setAutoDefault(false);
    return b;
}

} // namespace

BusMonitorWindow::BusMonitorWindow(TWindow* owner, const LineRecorder& recorder)
    : QWidget(owner != nullptr ? owner->GetHandle() : nullptr, Qt::Window), owner_(owner),
      monitor_(recorder) {
    setWindowTitle(QString::fromUtf8("Monitor magistrali"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The program ends with its main window, whether the monitor is open or not.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(980, 340);

    auto* zoomIn = Button("+", this);
    zoomIn->setToolTip(QString::fromUtf8("Powiększ (+, kółko myszy)"));
    zoomIn->setAccessibleName(QString::fromUtf8("Powiększ"));
    auto* zoomOut = Button("−", this);
    zoomOut->setToolTip(QString::fromUtf8("Pomniejsz (−, kółko myszy)"));
    zoomOut->setAccessibleName(QString::fromUtf8("Pomniejsz"));
    auto* fit = Button("Całość", this);
    follow_ = new QCheckBox(QString::fromUtf8("Śledź"), this);
    follow_->setChecked(true);
    auto* save = Button("Zapisz jako VCD...", this);
    auto* clear = Button("Wyczyść", this);
    cursor_ = new QLabel(this);
    cursor_->setMinimumWidth(260);

    auto* bar = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{zoomIn, zoomOut, fit, follow_}) {
        bar->addWidget(w);
    }
    bar->addSpacing(12);
    bar->addWidget(cursor_, 1);
    bar->addWidget(save);
    bar->addWidget(clear);

    auto* left = new QWidget(this);
    traces_ = new LineTraceView(monitor_, left);
    scroll_ = new QScrollBar(Qt::Horizontal, left);
    scroll_->setRange(0, 0);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(traces_, 1);
    leftLayout->addWidget(scroll_);

    list_ = new QListView(this);
    model_ = new MonitorEventModel(monitor_, list_);
    list_->setModel(model_);
    list_->setUniformItemSizes(true);
    list_->setAccessibleName(QString::fromUtf8("Zdarzenia magistrali"));
    list_->setMinimumWidth(200);

    auto* split = new QSplitter(this);
    split->addWidget(left);
    split->addWidget(list_);
    split->setStretchFactor(0, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(split, 1);

    zoomIn->setShortcut(QKeySequence(Qt::Key_Plus));
    zoomOut->setShortcut(QKeySequence(Qt::Key_Minus));
    connect(zoomIn, &QPushButton::clicked, this, [this] {
        traces_->zoomBy(2.0, traces_->width() / 2);
        syncScrollBar();
    });
    connect(zoomOut, &QPushButton::clicked, this, [this] {
        traces_->zoomBy(0.5, traces_->width() / 2);
        syncScrollBar();
    });
    connect(fit, &QPushButton::clicked, this, [this] {
        follow_->setChecked(false);
        traces_->fitAll();
        syncScrollBar();
    });
    connect(save, &QPushButton::clicked, this, [this] { saveAsVcd(); });
    connect(clear, &QPushButton::clicked, this, [this] { clearAll(); });
    connect(scroll_, &QScrollBar::valueChanged, this, [this](int value) {
        if (scroll_->isSliderDown()) {
            follow_->setChecked(false);
        }
        traces_->setStart(traces_->span() * value / kScrollSteps);
    });
    connect(list_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& index) {
                if (index.isValid()) {
                    entrySelected(index.row());
                }
            });
    traces_->onCursor = [this](const std::string& text) {
        cursor_->setText(QString::fromStdString(text));
    };
    traces_->onMoved = [this] { syncScrollBar(); };

    timer_ = new QTimer(this);
    connect(timer_, &QTimer::timeout, this, [this] { refresh(); });
    timer_->start(kRefreshMs);
    refresh();
}

BusMonitorWindow::~BusMonitorWindow() = default;

void BusMonitorWindow::refresh() {
    const BusMonitor::Update update = monitor_.update();
    if (!update.grew && update.eventsDropped == 0) {
        return;
    }
    model_->follow(update.eventsDropped);
    if (follow_->isChecked()) {
        traces_->showNewest();
        list_->scrollToBottom();
    }
    syncScrollBar();
    traces_->update();
}

void BusMonitorWindow::syncScrollBar() {
    const double span = traces_->span();
    const QSignalBlocker block(scroll_);
    scroll_->setRange(0, span > 0 ? kScrollSteps : 0);
    scroll_->setPageStep(span > 0 ? std::max(1, static_cast<int>(kScrollSteps * traces_->width() *
                                                                 traces_->nsPerPixel() / span))
                                  : 1);
    scroll_->setValue(span > 0 ? static_cast<int>(kScrollSteps * traces_->start() / span) : 0);
}

void BusMonitorWindow::entrySelected(int row) {
    if (row < 0 || static_cast<std::size_t>(row) >= monitor_.events().size()) {
        return;
    }
    follow_->setChecked(false);
    traces_->centreOn(monitor_.events()[static_cast<std::size_t>(row)].at);
    syncScrollBar();
}

void BusMonitorWindow::saveAsVcd() {
    monitor_.update();
    model_->follow(0);
    if (monitor_.empty()) {
        owner_->MessageBox("Nie ma jeszcze zapisu linii.", "Monitor magistrali",
                           MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (TFileSaveDialog(owner_, vcdDialogData).Execute() != IDOK) {
        return;
    }
    if (const int error = SaveLineChangesAsVcd(monitor_.settledChanges(), monitor_.origin(),
                                               vcdDialogData.FileName);
        error != 0) {
        owner_->MessageBox(VcdSaveFailureText(vcdDialogData.FileName, error), "Monitor magistrali",
                           MB_OK | MB_ICONEXCLAMATION);
    }
}

void BusMonitorWindow::clearAll() {
    monitor_.clear();
    model_->follow(0);
    cursor_->clear();
    syncScrollBar();
    traces_->update();
}

void ShowBusMonitor(TWindow* owner, const LineRecorder& recorder,
                    QPointer<BusMonitorWindow>& window) {
    if (window == nullptr) {
        window = new BusMonitorWindow(owner, recorder);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

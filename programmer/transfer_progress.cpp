#include "programmer/transfer_progress.h"

#include "owl/window.h"
#include "programmer/transfer_meter.h"

#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <chrono>
#include <thread>

namespace {

constexpr int kRefreshMs = 100;

// The progress window over a meter: it reads the meter on a timer and asks
// it for a stop.
class ProgressWindow : public QDialog {
public:
    ProgressWindow(QWidget* owner, TransferMeter& meter) : QDialog(owner), meter_(meter) {
        setObjectName("transferProgress");
        setWindowTitle("Operacja na IIC");
        setWindowModality(Qt::ApplicationModal);
        auto* layout = new QVBoxLayout(this);
        bar_ = new QProgressBar(this);
        bar_->setRange(0, 100);
        bar_->setValue(0);
        bar_->setMinimumWidth(260);
        bytes_ = new QLabel(this);
        elapsed_ = new QLabel(this);
        stop_ = new QPushButton("Przerwij", this);
        stop_->setDefault(true);
        layout->addWidget(bar_);
        layout->addWidget(bytes_);
        layout->addWidget(elapsed_);
        layout->addWidget(stop_, 0, Qt::AlignHCenter);
        connect(stop_, &QPushButton::clicked, this, [this] { AskToStop(); });
        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this] { Show(); });
        timer->start(kRefreshMs);
        Show();
    }

    // The worker's end: the window goes.
    void Finish() {
        finished_ = true;
        done(QDialog::Accepted);
    }

    // Esc and the title bar's close ask for a stop; the window stays until
    // the work has ended.
    void reject() override {
        if (finished_) {
            QDialog::reject();
        } else {
            AskToStop();
        }
    }

private:
    void AskToStop() {
        meter_.RequestStop();
        stop_->setEnabled(false);
        stop_->setText("Przerywanie...");
    }

    void Show() {
        bar_->setValue(meter_.Percent());
        bytes_->setText(QString::fromStdString(BytesDoneText(meter_.Done(), meter_.Total())));
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                                 std::chrono::steady_clock::now() - start_)
                                 .count();
        elapsed_->setText("Czas: " + QString::fromStdString(ElapsedText(seconds)));
    }

    TransferMeter& meter_;
    const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    QProgressBar* bar_;
    QLabel* bytes_;
    QLabel* elapsed_;
    QPushButton* stop_;
    bool finished_ = false;
};

// Joins the worker however the scope is left.
class Worker {
public:
    template <class F> explicit Worker(F&& f) : thread_(std::forward<F>(f)) {}
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;
    ~Worker() { thread_.join(); }

private:
    std::thread thread_;
};

} // namespace

BusRunner RunWithProgress(TWindow* owner) {
    return [owner](const BusWork& work) {
        TransferMeter meter;
        ProgressWindow window(owner != nullptr ? owner->GetOwnerWidget() : nullptr, meter);
        TransferOutcome outcome;
        {
            const Worker worker([&] {
                outcome = work(meter.Progress());
                QMetaObject::invokeMethod(
                    &window, [&window] { window.Finish(); }, Qt::QueuedConnection);
            });
            window.exec();
            meter.RequestStop(); // the loop may also end with the program
        }
        return outcome;
    };
}

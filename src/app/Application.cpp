#include "app/Application.h"

#include "app/BannerBox.h"
#include "app/CentreForm.h"
#include "app/Help.h"
#include "app/MainWindow.h"
#include "app/StartupWindow.h"
#include "pagebase/ErrorReport.h"
#include "platform/Pointer.h"

#include <QPushButton>
#include <QTimer>

Application::Application(Services services, AppFiles files)
    : dialogs_(services.dialogs), context_{{dialogs_, services.printer, services.help,
                                            services.clock, services.random, services.pointer,
                                            services.files},
                                           std::move(files),
                                           {},
                                           false},
      help_(std::make_unique<Help>(services.help)) {
    dialogs_.attach(context_.AppDatabase);
}

Application::~Application() = default;

void Application::start() {
    startup_ = std::make_unique<StartupWindow>();
    bool opened = false;
    guarded(context_.services, [this, &opened] {
        context_.AppDatabase.open(context_.files.DataPath);
        opened = true;
    });
    if (opened) {
        showSplash();
        return;
    }
    connect(startup_->cmdOK, &QPushButton::clicked, this, &Application::showSplash);
    startup_->show();
}

void Application::showSplash() {
    startup_->hide();
    splash_ = std::make_unique<BannerBox>(BannerBox::Kind::Splash);
    connect(splash_.get(), &BannerBox::focused, this, &Application::handOver);
    splash_->show();
    splash_->repaint();
    splash_->activateWindow();
    // Without a window manager the box may never be given the focus; carry on all the same
    // once the events already queued are handled.
    QTimer::singleShot(0, this, &Application::handOver);
}

void Application::handOver() {
    if (handedOver_)
        return;
    handedOver_ = true;
    context_.services.pointer.busy();
    main_ = std::make_unique<MainWindow>(context_, *help_);
    connect(main_.get(), &MainWindow::unloaded, this, &Application::end, Qt::QueuedConnection);
    main_->load();
    // The start-up box may be the sender of this very hand-over (its OK): let it go later.
    startup_.release()->deleteLater();
    splash_->hide();
    main_->show();
    // Its frame is known only now that it is shown: centre the whole window, frame included.
    CentreForm(main_.get());
    main_->activateWindow();
}

void Application::end() {
    main_.reset();
    splash_.reset();
    startup_.reset();
    Q_EMIT ended();
}

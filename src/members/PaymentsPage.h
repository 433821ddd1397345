#pragma once

#include "members/logic/Payments.h"
#include "pagebase/PrintedDocument.h"

#include <QWidget>

struct AppContext;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The Payments page: the payments made, each member's balance (red with what is owed when in
// arrears), taking a payment, the stake per line, and the arrears list.
class PaymentsPage : public QWidget {
    Q_OBJECT
public:
    explicit PaymentsPage(AppContext& context, QWidget* parent = nullptr);

    void refresh();

    QTableWidget* tblPayments = nullptr;
    QTableWidget* tblBalances = nullptr;
    QComboBox* cboPaymentMember = nullptr;
    QLineEdit* txtPaymentDate = nullptr;
    QLineEdit* txtPaymentAmount = nullptr;
    QLineEdit* txtPaymentNote = nullptr;
    QPushButton* cmdAddPayment = nullptr;
    QLineEdit* txtStake = nullptr;
    QPushButton* cmdSetStake = nullptr;
    QPushButton* cmdPrintArrears = nullptr;
    QPushButton* cmdArrearsPdf = nullptr;

Q_SIGNALS:
    void changed();

private:
    void cmdAddPayment_Click();
    void cmdSetStake_Click();
    void produceArrears(const DocumentDestination& destination);

    AppContext& context_;
    std::vector<Balance> balances_;
};

#include <QMessageBox>

#include "platform/data_exchange.h"
#include "tests/dialog_fixture.h"

namespace zavav {
namespace {

TEST(DataExchangeText, WholeNumbers) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    const Case cases[] = {{"0", 0},
                          {"33", 33},
                          {"  7 ", 7},
                          {"-12", -12},
                          {"", std::nullopt},
                          {"  ", std::nullopt},
                          {"1.5", std::nullopt},
                          {"12a", std::nullopt},
                          {"99999999999", std::nullopt}};
    for (const Case& c : cases) {
        EXPECT_EQ(ReadFieldInteger(c.text), c.value) << '"' << c.text << '"';
    }
    EXPECT_EQ(FormatWholeNumber(-5), "-5");
}

TEST(DataExchangeText, RealNumbers) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    const Case cases[] = {{"0.57", 0.57},     {" 1 ", 1.0},          {"1e-3", 0.001},
                          {"", std::nullopt}, {"0,5", std::nullopt}, {"x", std::nullopt}};
    for (const Case& c : cases) {
        EXPECT_EQ(ReadFieldReal(c.text), c.value) << '"' << c.text << '"';
    }
    // Fifteen significant digits: the products of the rate show as the rate.
    EXPECT_EQ(FormatRealNumber(57 * 0.01), "0.57");
    EXPECT_EQ(FormatRealNumber(29 * 0.01), "0.29");
    EXPECT_EQ(FormatRealNumber(0), "0");
    EXPECT_EQ(FormatRealNumber(1), "1");
    EXPECT_EQ(FormatRealNumber(0.1 + 0.2), "0.3");
}

TEST_F(DialogTest, FailedReadShowsTheMessageAndStopsAtThatControl) {
    Click(IDC_RUN);
    Edit(IDC_PAGE_NUMBER)->setText("abc");
    Edit(IDC_COMMON_COUNTS)->setText("typed");
    // The option tick reads the fields too, so it can raise boxes of its own while
    // this one is open; close every box that shows and keep their messages.
    QStringList messages;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            messages << box->text();
            box->accept();
        }
    });
    closer.start(10);
    EXPECT_EQ(dlg->UpdateData(TRUE), FALSE);
    closer.stop();
    ASSERT_FALSE(messages.isEmpty());
    for (const QString& message : messages) {
        EXPECT_EQ(message, QString::fromUtf8("整数を入力してください。"));
    }
    // Bindings behind the failing one were not read.
    EXPECT_NE(dlg->Run().results.commonCounts.View(), "typed");
    EXPECT_EQ(dlg->Page(), 0);
}

TEST_F(DialogTest, RadioGroupReadsMinusOneWhenNothingIsChecked) {
    Radio(IDC_SETS_EXCLUDED)->setChecked(false);
    EXPECT_EQ(dlg->UpdateData(TRUE), TRUE);
    EXPECT_EQ(dlg->SetChoice(), -1);
    EXPECT_EQ(dlg->ModelChoice(), 0);
    // Clicking a button of the group checks it and only it.
    Click(IDC_SETS_ALL);
    EXPECT_TRUE(Radio(IDC_SETS_ALL)->isChecked());
    Click(IDC_SETS_EXCLUDED);
    EXPECT_FALSE(Radio(IDC_SETS_ALL)->isChecked());
    EXPECT_TRUE(Radio(IDC_MODEL_HIDDEN)->isChecked());  // the other group is untouched
}

}  // namespace
}  // namespace zavav

#include "common/confirmations.h"
#include "support/scriptedprompts.h"
#include "support/testmain.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

class TstConfirmations : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void singleDelete_data();
    void singleDelete();
    void bulkDelete_data();
    void bulkDelete();
    void passwordIsTypedUnseen();
};

// The pressed button alone decides, and the question is the same in both rows.
void TstConfirmations::singleDelete_data() {
    QTest::addColumn<Prompts::Button>("pressed");
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("yes") << Prompts::Yes << true;
    QTest::newRow("no") << Prompts::No << false;
}

void TstConfirmations::singleDelete() {
    QFETCH(Prompts::Button, pressed);
    QFETCH(bool, confirmed);
    ScriptedPrompts prompts;
    prompts.answer(pressed);
    QCOMPARE(confirmSingleDelete(), confirmed);
    QCOMPARE(prompts.shown().size(), 1);
    QCOMPARE(prompts.last().text, QStringLiteral("Bu Kaydı Silmek İstediğinize Emin misiniz ?"));
    QCOMPARE(prompts.last().caption, QStringLiteral("Silme Onay İşlemi"));
    QCOMPARE(prompts.last().buttons, Prompts::Yes | Prompts::No);
}

// The answer is optional so that a cancelled input, which has no value, stays distinct from an
// empty text; both refuse. Letter case does not matter, but a trailing blank does: "ankara"
// confirms and "ankara " does not.
void TstConfirmations::bulkDelete_data() {
    QTest::addColumn<std::optional<QString>>("answer");
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("the capital's name") << std::optional<QString>("ANKARA") << true;
    QTest::newRow("lower case") << std::optional<QString>("ankara") << true;
    QTest::newRow("as a name is written") << std::optional<QString>("Ankara") << true;
    QTest::newRow("trailing blank") << std::optional<QString>("ankara ") << false;
    QTest::newRow("another city") << std::optional<QString>("İSTANBUL") << false;
    // The old code word confirms nothing any more.
    QTest::newRow("old code word") << std::optional<QString>("DFHIYL") << false;
    QTest::newRow("empty") << std::optional<QString>("") << false;
    QTest::newRow("cancel") << std::optional<QString>() << false;
}

// Follows the whole dialogue: warning, question and, after a wrong answer, a notice that the
// deletion was called off.
void TstConfirmations::bulkDelete() {
    QFETCH(std::optional<QString>, answer);
    QFETCH(bool, confirmed);
    ScriptedPrompts prompts;
    // Answers are queued in the order of the boxes: OK for the warning, then the text, then
    // another OK only if the notice is expected.
    prompts.answer(Prompts::Ok);
    prompts.answerText(answer);
    if (!confirmed)
        prompts.answer(Prompts::Ok);

    QCOMPARE(confirmBulkDelete(), confirmed);
    QVERIFY(prompts.allAnswersUsed());
    const auto& shown = prompts.shown();
    // For "Ankara" two boxes appear, the warning and the question; for "İSTANBUL" the notice makes
    // three.
    QCOMPARE(shown.size(), confirmed ? 2 : 3);
    QCOMPARE(shown[0].text, QStringLiteral("Silme işlemini bilerek yaptığınızı onaylamam için az "
                                           "sonraki soruya doğru cevap vermeniz gerekmektedir."));
    // The single button is wrapped in the flags type so that both sides of the comparison have the
    // same type.
    QCOMPARE(shown[0].buttons, Prompts::Buttons(Prompts::Ok));
    QCOMPARE(shown[1].kind, QStringLiteral("input"));
    QCOMPARE(shown[1].caption, QStringLiteral("Onay Sorusu"));
    QCOMPARE(shown[1].text, QStringLiteral("Türkiye'nin başkenti hangi ilimizdir ?"));
    if (!confirmed)
        QCOMPARE(shown[2].text, QStringLiteral("Yanlış cevap. Silme işlemi iptal edildi"));
}

// The dialog that asks for a password shows dots, never the typed characters.
void TstConfirmations::passwordIsTypedUnseen() {
    installPrompts(nullptr);
    QLineEdit::EchoMode shown = QLineEdit::Normal;
    QString typed;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        auto* box = dialog->findChild<QLineEdit*>();
        QVERIFY(box);
        QTest::keyClicks(box, QStringLiteral("gizli"));
        shown = box->echoMode();
        typed = box->displayText();
        dialog->accept();
    });
    const std::optional<QString> answer =
        prompts().inputSecret(QStringLiteral("Parola"), QStringLiteral("Dosyanın parolası:"));
    QCOMPARE(answer, std::optional<QString>(QStringLiteral("gizli")));
    QCOMPARE(shown, QLineEdit::Password);
    QVERIFY(!typed.contains(QStringLiteral("gizli")));
}

TELLAVO_TEST_CLASS(TstConfirmations)
#include "tst_confirmations.moc"

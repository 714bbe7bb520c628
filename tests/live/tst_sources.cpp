#include "live/grouplines.h"
#include "live/rdsspysource.h"
#include "live/receiver.h"
#include "live/redseasource.h"
#include "live/rigctlsource.h"
#include "live/spyfilesource.h"
#include "live/srcpsource.h"
#include "live/webserversource.h"
#include "live/xdrdsource.h"
#include "sourcehelp.h"
#include "support/testfiles.h"
#include "websocket.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QWebSocket>
#include <QWebSocketServer>

using namespace quillon;
using namespace quillon::rdssignal;
using namespace quillon::test;
using namespace Qt::StringLiterals;

class TestSources : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void xdrdAsAGuest()
    {
        LoopbackServer server("0123456789abcdef\n");
        Receiver receiver;
        const auto *const source = listen<XdrdSource>(receiver, at(server.port()), QString());
        QTRY_COMPARE(server.lines(), (QByteArrayList {xdrdLogin("0123456789abcdef", QString())}));
        server.send("a1\no2,0\nT98500\nSs35.11,12,3\n" + groupLines(jump, 60, "R", "00\n"));
        QTRY_VERIFY(hears(receiver, 0xD3C2, u"MDR JUMP"_s));
        const Station &station = *receiver.listening().station();
        QCOMPARE(station.hertz, qint64(98'500'000));
        QCOMPARE(station.text, u"Now: Sade"_s);
        QCOMPARE(*station.ecc, quint8(0xE0));
        QCOMPARE(receiver.listening().signal()->value, 35.11);
        QCOMPARE(receiver.state(), ReceiverState::Listening);
        QVERIFY(!source->canTune());
        receiver.tune(99'000'000);
        QTest::qWait(30);
        QCOMPARE(server.lines().size(), 1);
    }

    void xdrdWithAPasswordTunes()
    {
        LoopbackServer server("0123456789abcdef\n");
        Receiver receiver;
        listen<XdrdSource>(receiver, at(server.port()), u"secret"_s);
        QTRY_COMPARE(server.lines().size(), 1);
        receiver.tune(99'050'000);
        QTRY_COMPARE(
            server.lines(), (QByteArrayList {xdrdLogin("0123456789abcdef", u"secret"_s), "T99050\n"}));
    }

    void xdrdThatRefusesIsNotTriedAgain()
    {
        LoopbackServer server("0123456789abcdef\n", [](const QByteArray &) { return "a0\n"; });
        Receiver receiver;
        listen<XdrdSource>(receiver, at(server.port()), u"wrong"_s);
        QTRY_COMPARE(receiver.why(), u"it does not accept the password"_s);
        QCOMPARE(receiver.state(), ReceiverState::NotConnected);
        QTest::qWait(100);
        QCOMPARE(server.connections(), 1);
    }

    void aSourceThatIsGoneIsFoundAgain()
    {
        LoopbackServer server("0123456789abcdef\n");
        const quint16 port = server.port();
        Receiver receiver;
        listen<XdrdSource>(receiver, at(port), QString());
        QTRY_COMPARE(receiver.state(), ReceiverState::Listening);
        QTRY_COMPARE(server.lines().size(), 1);
        server.send("T98500\n" + groupLines(jump, 60, "R", "00\n"));
        QTRY_VERIFY(hears(receiver, 0xD3C2, u"MDR JUMP"_s));
        server.vanish();
        QTRY_COMPARE(receiver.state(), ReceiverState::Lost);
        QVERIFY(!receiver.why().isEmpty());
        QVERIFY(!receiver.listening().station());
        QTest::qWait(100);
        QCOMPARE(receiver.state(), ReceiverState::Lost);
        server.listen(port);
        QTRY_COMPARE(receiver.state(), ReceiverState::Listening);
        QCOMPARE(server.connections(), 2);
        receiver.disconnectFrom();
        QTRY_VERIFY(!server.isConnected());
    }

    void triesComeLessAndLessOften()
    {
        class Gone : public ReceiverSource
        {
        public:
            QList<qint64> tries;
            QElapsedTimer clock;

        protected:
            void attempt() override
            {
                tries += tries.isEmpty() ? 0 : clock.elapsed();
                clock.start();
                lost(u"gone"_s);
            }
            void hangUp() override { }
        };
        Gone source;
        source.setSecond(10);
        source.start();
        QTRY_COMPARE_WITH_TIMEOUT(source.tries.size(), 8, 5'000);
        source.stop();
        const QList<int> wanted {0, 10, 20, 40, 80, 160, 300, 300};
        for (qsizetype i = 0; i < wanted.size(); ++i) {
            QVERIFY2(source.tries[i] >= wanted[i] * 9 / 10, qPrintable(QString::number(source.tries[i])));
        }
    }

    void groupsOfRdsSpy()
    {
        LoopbackServer server;
        Receiver receiver;
        listen<RdsSpySource>(receiver, at(server.port()));
        QVERIFY(receiver.wantsFrequency());
        receiver.setFrequency(98'500'000);
        QTRY_VERIFY(server.isConnected());
        server.send(groupLines(jump, 60, "G:\r\n", "\r\n\r\n"));
        QTRY_VERIFY(hears(receiver, 0xD3C2, u"MDR JUMP"_s));
        QCOMPARE(receiver.listening().station()->hertz, qint64(98'500'000));
        // A station heard there is not the next one: where that is has to be typed.
        server.send("G:\r\nRESET-------\r\n\r\n");
        QTRY_VERIFY(!receiver.listening().station());
        QCOMPARE(receiver.listening().hertz(), qint64(0));
        server.send(groupLines(france, 60, "G:\r\n", "\r\n\r\n"));
        QTRY_VERIFY(hears(receiver, 0xF201, u"FRANCE  "_s));
        receiver.setFrequency(87'500'000);
        QCOMPARE(receiver.listening().station()->hertz, qint64(87'500'000));
        // Typed ahead, it stays; and so it does when the connection is lost.
        receiver.setFrequency(98'500'000);
        server.send("G:\r\nRESET-------\r\n\r\n" + groupLines(jump, 60, "G:\r\n", "\r\n\r\n"));
        QTRY_VERIFY(hears(receiver, 0xD3C2, u"MDR JUMP"_s));
        QCOMPARE(receiver.listening().station()->hertz, qint64(98'500'000));
        server.vanish();
        QTRY_COMPARE(receiver.state(), ReceiverState::Lost);
        QVERIFY(!receiver.listening().station());
        QCOMPARE(receiver.listening().hertz(), qint64(98'500'000));
        QCOMPARE(receiver.heard().rows().size(), std::size_t(2));
    }

    void aFrequencyThatASourceToldIsNotOneThatWasTyped()
    {
        LoopbackServer server("0123456789abcdef\n");
        Receiver receiver;
        listen<XdrdSource>(receiver, at(server.port()), QString());
        QTRY_COMPARE(server.lines().size(), 1);
        server.send("T98500\n");
        QTRY_COMPARE(receiver.listening().hertz(), qint64(98'500'000));
        LoopbackServer groups;
        listen<RdsSpySource>(receiver, at(groups.port()));
        QCOMPARE(receiver.listening().hertz(), qint64(0));
        receiver.setFrequency(87'500'000);
        listen<RdsSpySource>(receiver, at(groups.port()));
        QCOMPARE(receiver.listening().hertz(), qint64(87'500'000));
    }

    void recordedFiles_data()
    {
        QTest::addColumn<bool>("atOnce");
        QTest::newRow("at once") << true;
        QTest::newRow("in its own time") << false;
    }

    void recordedFiles()
    {
        QFETCH(bool, atOnce);
        const TestDirectory directory;
        const QString path = directory.path() + u"/recorded.spy"_s;
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("<recorder=\"x\" date=\"2020-02-04\">\r\n");
            GroupMaker maker(jump);
            for (int i = 0; i < 30; ++i) {
                const RdsGroup group = maker.next();
                const QByteArray time = QByteArray::number(40 + i / 20) + '.'
                    + QByteArray::number(i % 20 * 5).rightJustified(2, '0');
                file.write(groupText(group, " ") + " @2020/02/04 17:26:" + time + "\r\n");
            }
        }
        Receiver receiver;
        QElapsedTimer clock;
        clock.start();
        listen<SpyFileSource>(receiver, path, atOnce);
        QTRY_COMPARE(receiver.why(), u"the file has ended"_s);
        QVERIFY(hears(receiver, 0xD3C2, u"MDR JUMP"_s));
        QCOMPARE(receiver.listening().station()->first, fromCivil({2020, 2, 4, 17, 26, 40})->seconds * 1000);
        QCOMPARE(receiver.heard().rows().size(), std::size_t(1));
        QCOMPARE(clock.elapsed() >= 1'400, !atOnce);
    }

    void aFileThatIsNotThereIsSaid()
    {
        Receiver receiver;
        QCOMPARE(receiver.connectTo({SourceKind::RdsSpy, u"/nowhere/x.spy"_s, {}, true}), u""_s);
        QCOMPARE(receiver.state(), ReceiverState::NotConnected);
        QVERIFY(receiver.why().startsWith(u"/nowhere/x.spy: "_s));
    }

    void datagramsOfATuner()
    {
        QUdpSocket tuner;
        QVERIFY(tuner.bind(QHostAddress::LocalHost, 0));
        const quint16 port = freeDatagramPort();

        Receiver receiver;
        auto source = std::make_unique<SrcpSource>(at(port));
        source->setTunerPort(tuner.localPort());
        receiver.listenTo(std::move(source));
        QCOMPARE(receiver.state(), ReceiverState::Connecting);
        QTRY_VERIFY(tuner.hasPendingDatagrams());
        QByteArray asked(100, 0);
        asked.truncate(tuner.readDatagram(asked.data(), asked.size()));
        QCOMPARE(asked, QByteArray("freq=?"));

        const auto send = [&](const QByteArray &text) {
            tuner.writeDatagram(text, QHostAddress::LocalHost, port);
        };
        send("from=XDR-GTK;freq=98500000;RcvLevel=35;pi=D3C2;ps=4D4452204A554D50");
        QTRY_VERIFY(hears(receiver, 0xD3C2, u"MDR JUMP"_s));
        QCOMPARE(receiver.state(), ReceiverState::Listening);
        send("from=TEF_tuner_1;FREQ=99000000");
        QTRY_VERIFY(!receiver.listening().station());
        send("from=TEF_tuner_1;PI=F201");
        send("from=TEF_tuner_1;PS=FRANCE__");
        QTRY_VERIFY(hears(receiver, 0xF201, u"FRANCE  "_s));
        receiver.tune(98'500'000);
        QTRY_VERIFY(tuner.hasPendingDatagrams());
        QByteArray tuned(100, 0);
        tuned.truncate(tuner.readDatagram(tuned.data(), tuned.size()));
        QCOMPARE(tuned, QByteArray("freq=98500000"));
    }

    void aTunerThatFallsSilentIsSaid()
    {
        const quint16 port = freeDatagramPort();
        Receiver receiver;
        auto source = std::make_unique<SrcpSource>(at(port));
        source->setSecond(20);
        receiver.listenTo(std::move(source));
        QUdpSocket tuner;
        QTRY_VERIFY((tuner.writeDatagram("pi=D3C2", QHostAddress::LocalHost, port),
            receiver.state() == ReceiverState::Listening));
        QTRY_COMPARE(receiver.state(), ReceiverState::Lost);
        QVERIFY2(receiver.why().startsWith(u"nothing has come for "_s), qPrintable(receiver.why()));
    }

    void aPortThatIsTakenIsTriedAgain()
    {
        QUdpSocket other;
        QVERIFY(other.bind(QHostAddress::LocalHost, 0));
        const quint16 port = other.localPort();
        Receiver receiver;
        listen<SrcpSource>(receiver, at(port));
        QTRY_COMPARE(receiver.state(), ReceiverState::Lost);
        other.close();
        QUdpSocket tuner;
        QTRY_VERIFY((tuner.writeDatagram("pi=D3C2", QHostAddress::LocalHost, port),
            receiver.state() == ReceiverState::Listening));
    }

    void messagesOfAWebReceiver()
    {
        QWebSocketServer server(u"test"_s, QWebSocketServer::NonSecureMode);
        QVERIFY(server.listen(QHostAddress::LocalHost));
        QWebSocket *client = nullptr;
        QStringList received;
        connect(&server, &QWebSocketServer::newConnection, this, [&] {
            client = server.nextPendingConnection();
            client->setParent(&server);
            connect(client, &QWebSocket::textMessageReceived, this,
                [&](const QString &text) { received += text; });
        });
        Receiver receiver;
        auto made = makeSource(
            {SourceKind::Webserver, u"http://127.0.0.1:%1/"_s.arg(server.serverPort()), {}, false});
        QVERIFY(made.source);
        made.source->setSecond(20);
        receiver.listenTo(std::move(made.source));
        QTRY_VERIFY(client != nullptr);
        QCOMPARE(client->requestUrl().path(), u"/text"_s);
        client->sendTextMessage(
            uR"({"pi":"D3C2","freq":"98.500","sig":35.11,"ps":"MDR JUMP","rt0":"Hi","rt_flag":0,"txInfo":{"tx":"J","city":"Brocken","itu":"D","erp":60,"id":"4711","reg":false,"pi":"D3C2"}})"_s);
        QTRY_VERIFY(hears(receiver, 0xD3C2, u"MDR JUMP"_s));
        QCOMPARE(receiver.listening().station()->guess->uid, u"4711"_s);
        receiver.tune(99'000'000);
        QTRY_COMPARE(received, (QStringList {u"T99000"_s}));

        // A message beyond all measure ends the connection, and it comes back.
        QWebSocket *const before = client;
        client->sendTextMessage(QString(1'000'000, u'A'));
        QTRY_VERIFY(client != before);
        QTRY_COMPARE(receiver.state(), ReceiverState::Listening);
        server.close();
        client->abort();
        QTRY_COMPARE(receiver.state(), ReceiverState::Lost);
        receiver.disconnectFrom();
    }

    void theGuessOfAWebReceiverHasAPosition()
    {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        QTcpSocket *listener = nullptr;
        QByteArrayList asked;
        connect(&server, &QTcpServer::newConnection, this, [&] {
            QTcpSocket *const client = server.nextPendingConnection();
            connect(client, &QTcpSocket::readyRead, this, [&, client, request = QByteArray()]() mutable {
                request += client->readAll();
                if (!request.endsWith("\r\n\r\n")) {
                    return;
                }
                asked += request.first(request.indexOf("\r\n"));
                if (request.contains("/static_data")) {
                    client->write("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n"
                                  R"({"qthLatitude":"50.0","qthLongitude":"10.0","tunerName":"roof"})");
                    client->disconnectFromHost();
                } else {
                    client->write(webSocketWelcome(std::exchange(request, {})));
                    listener = client;
                }
            });
        });
        Receiver receiver;
        listen<WebserverSource>(receiver, QUrl(u"ws://127.0.0.1:%1/there/text"_s.arg(server.serverPort())));
        QTRY_COMPARE(asked, (QByteArrayList {"GET /there/text HTTP/1.1", "GET /there/static_data HTTP/1.1"}));
        const auto guess = [&]() -> std::optional<StationGuess> {
            listener->write(frame(char(0x81),
                R"({"pi":"D3C2","freq":"98.500","sig":35.11,"ps":"MDR JUMP","txInfo":{"tx":"MDR Jump","pol":"h",)"
                R"("erp":"60","city":"Brocken","itu":"D","dist":"111","azi":"0","id":"4711","reg":false,"pi":"D3C2"}})"));
            QCoreApplication::processEvents();
            const auto &station = receiver.listening().station();
            return station ? station->guess : std::nullopt;
        };
        QTRY_VERIFY(guess() && !guess()->latitude.isEmpty());
        QCOMPARE(*guess(),
            (StationGuess {0xD3C2, u"Brocken"_s, u"D"_s, u"60"_s, u"51.00"_s, u"10.00"_s, u"4711"_s}));
    }

    void linesOfACommand()
    {
        const TestDirectory directory;
        const QString path = directory.path() + u"/lines.json"_s;
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            for (int i = 0; i < 4; ++i) {
                file.write(R"({"pi":"0xD3C2","group":"0A","ps":"MDR JUMP"})"
                           "\n");
            }
        }
        Receiver receiver;
        listen<RedseaSource>(receiver, u"cat %1 | cat; exec sleep 60"_s.arg(path));
        QTRY_VERIFY(hears(receiver, 0xD3C2, u"MDR JUMP"_s));
        QCOMPARE(receiver.state(), ReceiverState::Listening);
        receiver.disconnectFrom();
        QCOMPARE(receiver.state(), ReceiverState::NotConnected);
    }

    void aCommandThatEndsIsTriedAgain()
    {
        const TestDirectory directory;
        const QString path = directory.path() + u"/runs"_s;
        Receiver receiver;
        listen<RedseaSource>(receiver, u"echo run >> %1; exit 3"_s.arg(path));
        QTRY_COMPARE(receiver.why(), u"the command has ended with exit code 3"_s);
        const auto runs = [&] {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll().count("run") : 0;
        };
        QTRY_VERIFY(runs() >= 3);
        QCOMPARE(receiver.state(), ReceiverState::Lost);
    }

    void theWholePipelineEndsWithTheSource()
    {
        const TestDirectory directory;
        const QString path = directory.path() + u"/alive"_s;
        Receiver receiver;
        listen<RedseaSource>(receiver, u"(while :; do echo x >> %1; sleep 0.01; done) | cat"_s.arg(path));
        QTRY_VERIFY(QFile::exists(path));
        receiver.disconnectFrom();
        QTest::qWait(200);
        const qint64 size = QFile(path).size();
        QTest::qWait(200);
        QCOMPARE(QFile(path).size(), size);
    }

    void aCommandIsAskedToEnd()
    {
        const TestDirectory directory;
        const QString ready = directory.file(u"ready"_s);
        const QString asked = directory.file(u"asked"_s);
        RedseaSource source(
            u"trap 'echo x > %1; exit' TERM; echo x > %2; while :; do sleep 0.01; done"_s.arg(asked, ready));
        source.start();
        QTRY_VERIFY(QFile::exists(ready));
        source.stop();
        QTRY_VERIFY(QFile::exists(asked));
    }

    void whatTheShellLeavesRunningEndsWithIt()
    {
        const TestDirectory directory;
        const QString path = directory.path() + u"/alive"_s;
        Receiver receiver;
        listen<RedseaSource>(receiver,
            u"test -e %1 && exec sleep 60; (while :; do echo x >> %1; sleep 0.01; done) & sleep 0.1; exit 3"_s
                .arg(path));
        QTRY_COMPARE(receiver.why(), u"the command has ended with exit code 3"_s);
        QTest::qWait(100);
        const qint64 size = QFile(path).size();
        QVERIFY(size > 0);
        QTest::qWait(200);
        QCOMPARE(QFile(path).size(), size);
    }

    void aTunerThatVanishesIsLost()
    {
        LoopbackServer server("0123456789abcdef\n");
        Receiver receiver;
        listen<XdrdSource>(receiver, at(server.port()), QString());
        QTRY_COMPARE(receiver.why(), u"nothing has come for 30 seconds"_s);
        QCOMPARE(receiver.state(), ReceiverState::Lost);
        QTRY_VERIFY(server.connections() >= 2);
    }

    void aWebReceiverThatVanishesIsLost()
    {
        QWebSocketServer server(u"test"_s, QWebSocketServer::NonSecureMode);
        QVERIFY(server.listen(QHostAddress::LocalHost));
        const QSignalSpy connections(&server, &QWebSocketServer::newConnection);
        Receiver receiver;
        listen<WebserverSource>(receiver, QUrl(u"ws://127.0.0.1:%1/text"_s.arg(server.serverPort())));
        QTRY_COMPARE(receiver.why(), u"nothing has come for 30 seconds"_s);
        QTRY_VERIFY(connections.size() >= 2);
    }

    void aReasonMayBeTextOfAStranger()
    {
        class Gone : public ReceiverSource
        {
        protected:
            void attempt() override { lost(u"404 \x1b[2J\n"_s + QString(1'000'000, u'x')); }
            void hangUp() override { }
        };
        Gone source;
        source.start();
        QCOMPARE(source.why(), u"404 [2J "_s + QString(292, u'x'));
        source.stop();
    }

    void onlyARegularFileIsPlayed()
    {
        Receiver receiver;
        QCOMPARE(receiver.connectTo({SourceKind::RdsSpy, u"/dev/zero"_s, {}, true}), QString());
        QCOMPARE(receiver.state(), ReceiverState::NotConnected);
        QCOMPARE(receiver.why(), u"/dev/zero is no regular file"_s);
    }

    void whatComesBehindAnAnswerIsNoAnswer()
    {
        LoopbackServer server({}, [](const QByteArray &line) -> QByteArray {
            return line.startsWith('_') ? "Other\nRDS_PI\n" : line.startsWith('f') ? "98500000\n" : "\n";
        });
        Receiver receiver;
        listen<RigctlSource>(receiver, at(server.port()));
        QTRY_COMPARE(receiver.listening().hertz(), qint64(98'500'000));
        QCOMPARE(server.lines().count("U RDS 0"), 0);
    }

    void aWishWhileTuningIsNotForgotten()
    {
        RigctlSession session;
        const auto round = [&] {
            while (session.next() != QByteArray()) {
                (void)session.take("98500000");
            }
        };
        round();
        session.tune(99'000'000);
        session.begin();
        QCOMPARE(session.next(), "F 99000000\n"_ba);
        session.tune(100'000'000);
        (void)session.take("RPRT 0");
        round();
        session.begin();
        QCOMPARE(session.next(), "F 100000000\n"_ba);
        round();
        session.begin();
        QCOMPARE(session.next(), "f\n"_ba);
    }

    void aReceiverThatFallsSilentIsLost()
    {
        LoopbackServer server;
        Receiver receiver;
        listen<RigctlSource>(receiver, at(server.port()));
        QTRY_COMPARE(receiver.why(), u"it does not answer"_s);
        QTRY_VERIFY(server.connections() >= 2);
    }

    void addressesThatAreNone_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("wrong");
        QTest::newRow("host") << int(SourceKind::Gqrx) << u"a b"_s << u"\"a b\" is no host and port"_s;
        QTest::newRow("web") << int(SourceKind::Webserver) << u"ftp://x"_s
                             << u"\"ftp://x\" is no address of a web receiver"_s;
        QTest::newRow("password")
            << int(SourceKind::Webserver) << u"wss://me:secret@example.org/text"_s
            << u"an address with a name or a password in it (before the @) is not taken"_s;
        QTest::newRow("command")
            << int(SourceKind::Redsea) << u" "_s
            << u"a command is needed, for instance: rtl_fm -M fm -l 0 -A std -f 98.5M -s 171k | redsea -r 171k"_s;
    }

    void addressesThatAreNone()
    {
        QFETCH(int, kind);
        QFETCH(QString, address);
        Receiver receiver;
        QTEST(receiver.connectTo({SourceKind(kind), address, {}, false}), "wrong");
        QCOMPARE(receiver.state(), ReceiverState::NotConnected);
    }

    void everyKindCanBeMade()
    {
        for (int kind = 0; kind < sourceKinds; ++kind) {
            const MadeSource made = makeSource({SourceKind(kind), u"127.0.0.1:1"_s, {}, false});
            QVERIFY2(made.source != nullptr, qPrintable(kindName(SourceKind(kind))));
            QVERIFY(!usualAddress(SourceKind(kind)).isEmpty());
        }
    }
};

QTEST_GUILESS_MAIN(TestSources)
#include "tst_sources.moc"

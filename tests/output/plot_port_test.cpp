// Plotting to a plotter on a port: the plot goes to the port's device file.
// A pseudo-terminal pair stands in for the serial line.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>

#include "every_kind_style.h"
#include "output/plot/plot_job.h"
#include "plot_test_support.h"

namespace {

// A pseudo-terminal pair: the plot writes to the line's name, the test
// reads what arrives at the other end.
struct PortPair {
    int master = -1, line = -1;
    std::string name;
    PortPair() {
        EXPECT_EQ(::openpty(&master, &line, nullptr, nullptr, nullptr), 0);
        if (line >= 0) name = ::ttyname(line);
    }
    ~PortPair() {
        CloseMaster();
        if (line >= 0) ::close(line);
    }
    void CloseMaster() {
        if (master >= 0) ::close(master);
        master = -1;
    }
    // Reads until nothing more arrives for a while after done is set, or
    // until limit bytes when limit is not 0 (then the far end hangs up).
    std::string Receive(const std::atomic<bool>& done, std::size_t limit = 0) {
        std::string got;
        char buffer[4096];
        for (;;) {
            pollfd p{master, POLLIN, 0};
            const int ready = ::poll(&p, 1, 200);
            if (ready <= 0) {
                if (done) break;
                continue;
            }
            const ssize_t n = ::read(master, buffer, sizeof buffer);
            if (n <= 0) break;
            got.append(buffer, static_cast<std::size_t>(n));
            if (limit && got.size() >= limit) {
                CloseMaster();
                break;
            }
        }
        return got;
    }
};

// The plot command's way (the plot folder of plotset.ini names the port),
// or the port given as the plot's file name.
CPlotJobResult PlotEveryKindToPort(const std::string& type, const std::string& port, bool portAsFolder = false) {
    auto style = MakeEveryKindStyle(0);
    CPlotSettings settings = PlotSettingsFor(type);
    CPlotContextArgs args;
    args.toFile = portAsFolder ? 1 : 0;
    if (portAsFolder) {
        settings.outputFolder = port;
        args.name = "every kind";
    } else {
        args.name = port;
    }
    args.fontFolder = PlotTestDir() + "/no-fonts";
    return PlotStyleWorkArea(*style, settings, args);
}

}  // namespace

TEST(PlotPort, APlotReachesTheSerialLineByteForByte) {
    // The line starts as a terminal does (line ends turned into CR LF); the
    // plot switches it to raw bytes, so HPGL/2's CR LF and FlyPen's binary
    // records arrive unchanged.
    struct Case {
        const char* type;
        const char* golden;
        bool portAsFolder;
    };
    for (const Case& c : {Case{"HPGL/2", "every_kind_hpgl2.plt", true}, Case{"FLYPEN", "every_kind_flypen.plt", false}}) {
        const std::string type = c.type;
        PortPair port;
        ASSERT_FALSE(port.name.empty());
        // The line paces the plot with XON/XOFF, as pen plotters do.
        termios line {};
        ASSERT_EQ(::tcgetattr(port.line, &line), 0);
        line.c_iflag |= IXON;
        ASSERT_EQ(::tcsetattr(port.line, TCSANOW, &line), 0);
        std::atomic<bool> done{false};
        std::string received;
        std::thread reader([&] { received = port.Receive(done); });
        const CPlotJobResult r = PlotEveryKindToPort(type, port.name, c.portAsFolder);
        done = true;
        reader.join();
        ASSERT_TRUE(r.ok) << type << ": " << r.error;
        EXPECT_EQ(r.fileName, port.name);
        const std::string golden = ReadPlotBytes(std::string(QMKVT_TEST_DATA) + "/" + c.golden);
        EXPECT_EQ(received.size(), golden.size()) << type;
        EXPECT_TRUE(received == golden) << type;
        // The plot kept the line's flow control.
        ASSERT_EQ(::tcgetattr(port.line, &line), 0);
        EXPECT_TRUE(line.c_iflag & IXON) << type;
    }
}

TEST(PlotPort, APortThatCannotBeOpenedFailsBeforeTheFirstCommand) {
    // A line whose far end is gone (its name is held, so no other line
    // takes it), a port that is not plugged in, and a spooler's pipe that
    // nobody reads.
    PortPair gone;
    gone.CloseMaster();
    const std::string unplugged = "/dev/qmkvt-no-such-plotter-" + std::to_string(::getpid());
    const std::string pipe = PlotTestDir() + "/spooler";
    std::filesystem::remove(pipe);
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& name : {gone.name, unplugged, pipe}) {
        const CPlotJobResult r = PlotEveryKindToPort("HPGL/2", name);
        EXPECT_FALSE(r.ok) << name;
        EXPECT_EQ(r.error.rfind("Cannot open " + name, 0), 0u) << r.error;
        EXPECT_TRUE(r.fileName.empty());
    }
    // No plain file takes the unplugged port's place.
    EXPECT_FALSE(std::filesystem::exists(unplugged));
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));
}

TEST(PlotPort, APortThatHangsUpOrStallsFailsTheWrite) {
    {
        // The plotter goes away after the first kilobyte.
        PortPair port;
        std::atomic<bool> done{false};
        std::thread reader([&] { port.Receive(done, 1024); });
        const CPlotJobResult r = PlotEveryKindToPort("HPGL/2", port.name);
        done = true;
        reader.join();
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error.rfind("Cannot write " + port.name, 0), 0u) << r.error;
    }
    {
        // A plotter that takes nothing more: the write gives up after the
        // stall time instead of waiting for ever.
        PortPair port;
        CPlotOutFile out;
        std::string error;
        ASSERT_TRUE(out.Create(port.name, error)) << error;
        EXPECT_TRUE(out.IsDevice());
        out.SetStallTimeout(100);
        const std::string block(1 << 16, 'x');
        try {
            for (int i = 0; i < 64; ++i) out.Write(block);
            out.Close();
            ADD_FAILURE() << "a megabyte went into a line nobody reads";
        } catch (const CPlotWriteError& e) {
            EXPECT_NE(std::string(e.what()).find("takes no data"), std::string::npos) << e.what();
        }
        EXPECT_FALSE(out.IsOpen());
    }
}

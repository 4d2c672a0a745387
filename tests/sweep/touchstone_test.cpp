#include "sweep/touchstone.h"

#include <gtest/gtest.h>

#include <complex>
#include <sstream>
#include <string>
#include <vector>

#include "sweep/port_matrix.h"

namespace vorelix::sweep {
namespace {

using C = std::complex<double>;

TEST(Touchstone, PortsAreReadFromTheExtension) {
  const std::vector<std::pair<const char*, int>> accepted = {
      {"a.s1p", 1}, {"a.S2P", 2}, {"dir.x/b.s12p", 12}, {"c.s50p", 50}, {".s3p", 3}};
  for (const auto& [name, ports] : accepted) EXPECT_EQ(touchstone_ports(name), ports) << name;
  for (const char* name : {"a", "a.s", "a.sp", "a.s0p", "a.s01p", "a.s1000p", "a.s1p.csv", "a.s-1p",
                           "a.z1p", "a.s1q", "a.s 1p", "s2p"}) {
    EXPECT_FALSE(touchstone_ports(name)) << name;
  }
}

TEST(Touchstone, OnePortIsTheReflectionCoefficient) {
  // Y = 1 / Z: S11 = (Z - z0) / (Z + z0).
  const C z(72.5, -18.25);
  const C y = 1.0 / z;
  const auto s = scattering_from_admittance(
      {{static_cast<float>(y.real()), static_cast<float>(y.imag())}}, 1, 50);
  ASSERT_TRUE(s);
  const C expected = (z - 50.0) / (z + 50.0);
  EXPECT_NEAR(std::abs((*s)[0] - expected), 0, 1e-7);
}

TEST(Touchstone, SymmetricTwoPortFromItsEvenAndOddModes) {
  // Y = [[a, b], [b, a]] has the eigenvectors (1, 1) and (1, -1) with a + b
  // and a - b; each mode reflects as a one-port: S11 = (s+ + s-) / 2,
  // S21 = (s+ - s-) / 2.
  const C a(0.012, -0.004), b(-0.003, 0.0015);
  const double z0 = 75;
  auto reflection = [z0](C y) { return (1.0 - z0 * y) / (1.0 + z0 * y); };
  const C even = reflection(a + b), odd = reflection(a - b);
  const analyzer::Complex fa{0.012f, -0.004f}, fb{-0.003f, 0.0015f};
  const auto s = scattering_from_admittance({fa, fb, fb, fa}, 2, z0);
  ASSERT_TRUE(s);
  EXPECT_NEAR(std::abs((*s)[0] - (even + odd) / 2.0), 0, 1e-6);
  EXPECT_NEAR(std::abs((*s)[3] - (even + odd) / 2.0), 0, 1e-6);
  EXPECT_NEAR(std::abs((*s)[1] - (even - odd) / 2.0), 0, 1e-6);
  EXPECT_NEAR(std::abs((*s)[2] - (even - odd) / 2.0), 0, 1e-6);
}

TEST(Touchstone, NoScatteringWhereIPlusZ0YIsSingular) {
  // Z = -z0: 1 + z0 Y = 0 (values exact in binary).
  EXPECT_FALSE(scattering_from_admittance({{-0.015625f, 0}}, 1, 64));
  // I + z0 Y = [[0.5, 0.5], [0.5, 0.5]].
  EXPECT_FALSE(scattering_from_admittance(
      {{-0.0078125f, 0}, {0.0078125f, 0}, {0.0078125f, 0}, {-0.0078125f, 0}}, 2, 64));
}

// Three frequencies of an antenna of `ports` sources: the first with every
// port open (Y = 0, S = I), the second singular, the third with an
// unusable load.
struct Fixture {
  Band band;
  SweepTable table;
  explicit Fixture(int ports) {
    band.text = {"7", "7.1", "7.2"};
    band.mhz = {7, 7.1f, 7.2f};
    table.source_count = ports;
    for (int s = 1; s <= ports; ++s) table.source_pulse.push_back(static_cast<float>(2 * s));
    table.singular = {0, 1, 0};
    table.unusable_load = {0, 0, 3};
    table.samples.resize(3 * static_cast<std::size_t>(ports));
    table.has_ports = true;
    table.admittances.resize(3);
    table.admittances[0].resize(static_cast<std::size_t>(ports * ports));
  }
  std::string file(double z0 = 50) const {
    std::ostringstream out;
    write_touchstone(out, band, table, z0, "a.session", "\n");
    return out.str();
  }
};

TEST(Touchstone, TwoPortsOnOneLineColumnByColumn) {
  Fixture fx(2);
  // Y = [[0, y], [0, 0]] is nilpotent: (I + z0 Y)^-1 = I - z0 Y and
  // S = (I - z0 Y)^2 = I - 2 z0 Y, so S12 = -2 z0 y and S21 = 0 tell the
  // order of the pairs.
  fx.table.admittances[0] = {{0, 0}, {0.0078125f, 0}, {0, 0}, {0, 0}};
  EXPECT_EQ(fx.file(),
            "! sweep: S-parameters of the antenna of the session script a.session, 2 ports\n"
            "! port 1: source 1, pulse 2\n"
            "! port 2: source 2, pulse 4\n"
            "! a port not driven is short-circuited; the source voltages of the session do not "
            "enter\n"
            "! reference impedance 50 ohms\n"
            "# MHZ S RI R 50\n"
            "7 1 0 0 0 -0.78125 0 1 0\n"
            "! 7.1 MHz left out: singular matrix, no currents\n"
            "! 7.2 MHz left out: load no. 3 impedance not finite, no currents\n");
}

TEST(Touchstone, ManyPortsRowByRowFourPairsToALine) {
  const Fixture fx(5);
  const std::string file = fx.file();
  const std::string data = file.substr(file.find("# MHZ S RI R 50\n") + 16);
  EXPECT_EQ(data,
            "7 1 0 0 0 0 0 0 0\n0 0\n"
            "0 0 1 0 0 0 0 0\n0 0\n"
            "0 0 0 0 1 0 0 0\n0 0\n"
            "0 0 0 0 0 0 1 0\n0 0\n"
            "0 0 0 0 0 0 0 0\n1 0\n"
            "! 7.1 MHz left out: singular matrix, no currents\n"
            "! 7.2 MHz left out: load no. 3 impedance not finite, no currents\n");
  const Fixture three(3);
  const std::string file3 = three.file();
  EXPECT_NE(file3.find("# MHZ S RI R 50\n7 1 0 0 0 0 0\n0 0 1 0 0 0\n0 0 0 0 1 0\n!"),
            std::string::npos)
      << file3;
}

TEST(Touchstone, OnePortFileAndItsOmissions) {
  Fixture fx(1);
  fx.table.admittances[0] = {{-0.015625f, 0}};  // Z = -64 ohms: no S11 on 64 ohms
  EXPECT_EQ(fx.file(64),
            "! sweep: S-parameters of the antenna of the session script a.session, 1 port\n"
            "! port 1: source 1, pulse 2\n"
            "! reference impedance 64 ohms\n"
            "# MHZ S RI R 64\n"
            "! 7 MHz left out: I + z0 Y is singular, no S-parameters\n"
            "! 7.1 MHz left out: singular matrix, no currents\n"
            "! 7.2 MHz left out: load no. 3 impedance not finite, no currents\n");
}

}  // namespace
}  // namespace vorelix::sweep

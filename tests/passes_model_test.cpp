// Velmora tests: the engine's passes against a plain model of them, written out with 729
// booleans and every strike of every visit, on random grids.
#include "test_grid.h"

#include <cstdint>
#include <random>

namespace velmora::test
{
namespace
{

struct Model {
    int V[10][10] = {};      // (column, row)
    bool C[10][10][10] = {}; // (column, row, digit)

    Model()
    {
        for (auto &column : C)
            for (auto &cell : column)
                for (bool &entry : cell)
                    entry = true;
    }

    void pass()
    {
        for (int c = 1; c <= 9; ++c) {
            for (int r = 1; r <= 9; ++r) {
                if (const int v = V[c][r]; v != 0) {
                    for (int d = 1; d <= 9; ++d)
                        C[c][r][d] = false;
                    for (int d = 1; d <= 9; ++d) {
                        C[c][d][v] = false;
                        C[d][r][v] = false;
                    }
                    const int c0 = 3 * ((c - 1) / 3);
                    const int r0 = 3 * ((r - 1) / 3);
                    for (int a = 1; a <= 3; ++a)
                        for (int b = 1; b <= 3; ++b)
                            C[c0 + a][r0 + b][v] = false;
                }
                int n = 0;
                for (int d = 1; d <= 9; ++d)
                    n += C[c][r][d] ? 1 : 0;
                if (n == 1)
                    for (int d = 1; d <= 9; ++d)
                        if (C[c][r][d])
                            V[c][r] = d;
            }
        }
    }
};

// Grids with up to 45 random givens: most repeat nothing, some have no solution, and those
// with many givens leave cells with no candidate at all. The passes must agree on every one,
// after every number of passes, in the grid and in each of the 729 candidates.
TEST(PassesModel, AgreesOnRandomGridsAfterEveryPass)
{
    std::mt19937 random(20261216);
    for (int trial = 0; trial < 300; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        Model model;
        Engine engine;
        const int givens = int(random() % 46);
        for (int i = 0; i < givens; ++i) {
            const int c = int(random() % 9) + 1;
            const int r = int(random() % 9) + 1;
            const int d = int(random() % 9) + 1;
            model.V[c][r] = d;
            engine.grid()(c, r) = std::uint8_t(d);
        }
        for (int pass = 1; pass <= Engine::kPasses; ++pass) {
            model.pass();
            Engine stepped = engine;
            stepped.runPasses(pass);
            bool same = true;
            for (int c = 1; c <= 9; ++c)
                for (int r = 1; r <= 9; ++r) {
                    same = same && stepped.grid()(c, r) == model.V[c][r];
                    for (int d = 1; d <= 9; ++d)
                        same = same && stepped.candidates()(c, r, d) == model.C[c][r][d];
                }
            ASSERT_TRUE(same) << "after " << pass << " passes";
        }
    }
}

} // namespace
} // namespace velmora::test

// placeholder until the harness lands
namespace eng::testing {}

// Placeholder translation unit so the game library exists before its first class.
namespace Veyrun {
const char* versionText() {
    return "0.1";
}
}  // namespace Veyrun

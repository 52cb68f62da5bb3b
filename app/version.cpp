// The build's identity, linked into every program of the app.
namespace pintalo {
const char* buildName() { return "pintalo"; }
}

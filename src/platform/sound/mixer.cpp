// The mixer: the source list, the mixing loop and the messages queued while mixing.
#include "platform/sound/mixer.h"

#include <algorithm>
#include <atomic>

#include "platform/core/window.h"

namespace platform::sound {
namespace {

struct Post {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

std::vector<Source*> g_sources;
std::vector<Post> g_posts;
std::vector<float> g_scaled;  // one source's frames before its gain, under the lock
std::atomic<uint64_t> g_rendered{0};

// A source at full gain adds straight into the mix, as it always has; any other gain
// mixes it apart first.
void MixSource(Source* source, float* out, size_t frames) {
    const float gain = out ? options::Gain(source->VolumeChannel()) : 1.0f;
    if (gain == 1.0f) {
        source->Mix(out, frames);
        return;
    }
    g_scaled.assign(frames * kMixChannels, 0.0f);
    source->Mix(g_scaled.data(), frames);
    for (size_t i = 0; i < g_scaled.size(); ++i) out[i] += g_scaled[i] * gain;
}

}  // namespace

std::mutex& MixerMutex() {
    static std::mutex mutex;
    return mutex;
}

void AddSource(Source* source) {
    std::lock_guard lock(MixerMutex());
    g_sources.push_back(source);
}

void RemoveSource(Source* source) {
    std::lock_guard lock(MixerMutex());
    std::erase(g_sources, source);
}

uint64_t RenderedFrames() {
    return g_rendered.load();
}

void QueuePost(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    g_posts.push_back(Post{hwnd, message, wParam, lParam});
}

void Render(float* out, size_t frames) {
    if (out) std::fill(out, out + frames * kMixChannels, 0.0f);
    std::vector<Post> posts;
    {
        std::lock_guard lock(MixerMutex());
        for (Source* source : g_sources) MixSource(source, out, frames);
        posts.swap(g_posts);
    }
    for (size_t i = 0; out && i < frames * kMixChannels; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
    g_rendered += frames;
    for (const Post& post : posts) PostMessageA(post.hwnd, post.message, post.wParam, post.lParam);
}

}  // namespace platform::sound

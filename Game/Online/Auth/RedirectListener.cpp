#include "Game/Online/Auth/RedirectListener.h"

#include "Platform/Core/Log.h"

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/read_until.hpp>
#include <asio/write.hpp>

#include <charconv>
#include <list>

namespace ZEVO::Tolvane::Auth {
namespace {

using Tcp = asio::ip::tcp;

constexpr std::string_view Page = "<html><body>Please return to the app.</body></html>";
/// A request line and headers beyond this are no browser's.
constexpr std::size_t MaxRequestSize = 64 * 1024;

std::string Decode(std::string_view text)
{
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        int value = 0;
        if (text[i] == '%' && i + 2 < text.size() &&
            std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16).ptr == text.data() + i + 3) {
            decoded += static_cast<char>(value);
            i += 2;
        } else {
            decoded += text[i] == '+' ? ' ' : text[i];
        }
    }
    return decoded;
}

} // namespace

std::map<std::string, std::string> ParseQuery(std::string_view query)
{
    std::map<std::string, std::string> parameters;
    while (!query.empty()) {
        const std::string_view pair = query.substr(0, query.find('&'));
        query.remove_prefix(std::min(query.size(), pair.size() + 1));
        const std::size_t equals = pair.find('=');
        parameters.emplace(Decode(pair.substr(0, equals)), equals == pair.npos ? "" : Decode(pair.substr(equals + 1)));
    }
    return parameters;
}

struct RedirectListener::Socket {
    /// One connection from the browser. A browser may open more than the one that carries its request, and leave the
    /// others idle, so each is read on its own and the first whole request is the one.
    struct Browser {
        explicit Browser(asio::io_context& context) : Stream(context) {}

        Tcp::socket Stream;
        std::string Request;
    };

    asio::io_context Context;
    Tcp::acceptor Acceptor{Context};
    // Kept until the listener goes, since a closed connection's handler still runs once.
    std::list<Browser> Browsers;
    std::string Reply;
    std::optional<std::map<std::string, std::string>> Query;
    bool Answering = false;
    bool Answered = false;

    void Accept()
    {
        Browser& browser = Browsers.emplace_back(Context);
        Acceptor.async_accept(browser.Stream, [this, &browser](std::error_code error) {
            if (Answering)
                return;
            if (error) {
                Browsers.remove_if([&](const Browser& other) { return &other == &browser; });
                return Accept();
            }
            Read(browser);
            Accept();
        });
    }

    void Read(Browser& browser)
    {
        asio::async_read_until(browser.Stream, asio::dynamic_buffer(browser.Request, MaxRequestSize), "\r\n\r\n",
                               [this, &browser](std::error_code failed, std::size_t) {
                                   if (Answering)
                                       return;
                                   if (failed) {
                                       std::error_code ignored;
                                       browser.Stream.close(ignored);
                                       return;
                                   }
                                   Answer(browser);
                               });
    }

    void Answer(Browser& browser)
    {
        Answering = true;
        // "GET /?code=...&state=... HTTP/1.1"
        const std::string target = browser.Request.substr(0, browser.Request.find("\r\n"));
        const std::size_t start = target.find('?');
        const std::size_t end = target.rfind(' ');
        Query = start == target.npos || end == target.npos || end < start
                    ? std::map<std::string, std::string>{}
                    : ParseQuery(std::string_view(target).substr(start + 1, end - start - 1));
        Reply = "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                std::to_string(Page.size()) + "\r\nConnection: close\r\n\r\n" + std::string(Page);
        asio::async_write(browser.Stream, asio::buffer(Reply), [this](std::error_code, std::size_t) {
            std::error_code ignored;
            for (Browser& each : Browsers)
                each.Stream.close(ignored);
            Acceptor.close(ignored);
            Answered = true;
            Platform::Log::Info("Http listener closed");
        });
    }
};

RedirectListener::RedirectListener(int port) : m_socket(std::make_unique<Socket>())
{
    const Tcp::endpoint endpoint(asio::ip::address_v4::loopback(), static_cast<std::uint16_t>(port));
    m_socket->Acceptor.open(endpoint.protocol());
    m_socket->Acceptor.bind(endpoint);
    m_socket->Acceptor.listen();
    m_socket->Accept();
}

RedirectListener::~RedirectListener() = default;

std::optional<std::map<std::string, std::string>> RedirectListener::Poll()
{
    m_socket->Context.poll();
    return m_socket->Answered ? m_socket->Query : std::nullopt;
}

} // namespace ZEVO::Tolvane::Auth
